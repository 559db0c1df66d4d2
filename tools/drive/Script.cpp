/*
 * Reads commands line by line and runs each through the table `kCommands`. `RunLine` looks up the
 * first word, `Fit` checks the remaining words against the command's usage text, and the command's
 * function then acts on the script's driver, output or error watch. The usage text is both help
 * and grammar, so rewording it changes what is accepted.
 */
#include "drive/Script.h"

#include <fmt/core.h>

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "core/ErrorWatch.h"
#include "core/Json.h"
#include "core/Text.h"
#include "drive/Autoplay.h"
#include "drive/Driver.h"

namespace {

// Indexes are not checked here: a command's function may read only the words that its usage
// guarantees, and takes an optional one through `NumberOr`.
struct Arguments {
    double Number(std::size_t index) const {
        const std::optional<double> number = Text::ParseDouble(words[index]);
        if (!number || *number < 0) throw DriverError(fmt::format("\"{}\" is not a number from 0 up", words[index]));
        return *number;
    }
    double NumberOr(std::size_t index, double fallback) const {
        return index < words.size() ? Number(index) : fallback;
    }
    // Uses two words in a row, so "drag" reads its points at 0 and 2.
    Vec2 Point(std::size_t index) const { return {Number(index), Number(index + 1)}; }
    const std::string& operator[](std::size_t index) const { return words[index]; }

    std::vector<std::string> words;
};

// `Fit` counts the spaces and the opening brackets in the usage, so exactly one space goes before
// each argument and none at the end.
struct Command {
    /// The name, then one word for each argument; "[X]" may be left out, and a lone "TEXT" is the rest of the line.
    std::string_view usage;
    std::string_view help;
    // A plain function pointer, so the lambdas in the table cannot capture; whatever they need
    // comes through the script.
    void (*run)(Script& script, const Arguments& args);
};

// clang-format off
constexpr Command kCommands[] = {
    {"wait SECONDS", "Let the game run",
     [](Script& s, const Arguments& a) { s.driver.Wait(a.Number(0)); }},
    {"until NAME [SECONDS]", "Run until an object, a UI class or a text is shown",
     [](Script& s, const Arguments& a) { s.driver.Until(a[0], a.NumberOr(1, Driver::kDefaultPatience)); }},
    {"gone NAME [SECONDS]", "Run until it is no longer shown",
     [](Script& s, const Arguments& a) { s.driver.UntilGone(a[0], a.NumberOr(1, Driver::kDefaultPatience)); }},
    {"tap NAME", "Tap it; Popup/button looks inside, and button#2 is the second",
     [](Script& s, const Arguments& a) { s.driver.Tap(a[0]); }},
    {"tap X Y", "Tap a point, in pixels from the top-left",
     [](Script& s, const Arguments& a) { s.driver.Tap(a.Point(0)); }},
    {"hold NAME SECONDS", "Press and hold",
     [](Script& s, const Arguments& a) { s.driver.Hold(a[0], a.Number(1)); }},
    {"drag X Y X Y", "Drag from one point to another",
     [](Script& s, const Arguments& a) { s.driver.Drag(a.Point(0), a.Point(2)); }},
    {"type TEXT", "Type into the field that has the focus",
     [](Script& s, const Arguments& a) { s.driver.Type(a[0]); }},
    {"back", "Press the back key",
     [](Script& s, const Arguments&) { s.driver.Back(); }},
    {"away SECONDS", "Pause, let the time pass, resume",
     [](Script& s, const Arguments& a) { s.driver.Away(a.Number(0)); }},
    {"restart [SECONDS]", "Quit, let the time pass, start again",
     [](Script& s, const Arguments& a) { s.driver.Restart(a.NumberOr(0, 0)); }},
    {"set KEY VALUE", "Change a setting, such as a kit's switch",
     [](Script& s, const Arguments& a) { s.driver.Set(a[0], a[1]); }},
    {"screen", "Print the open UIs, the visible texts and everything tappable",
     [](Script& s, const Arguments&) { s.output << s.driver.DescribeScreen() << std::flush; }},
    {"shot FILE.png", "Save a screenshot",
     [](Script& s, const Arguments& a) { s.driver.Shot(a[0]); }},
    {"state", "Print the player's state as one line of JSON",
     [](Script& s, const Arguments&) { s.output << s.driver.State() << std::endl; }},
    {"monkey SECONDS", "Tap, drag and press back at random",
     [](Script& s, const Arguments& a) { s.driver.Monkey(a.Number(0)); }},
    {"autoplay STAGE [SECONDS]", "Play as a plain player until that stage is shown, at most that long",
     [](Script& s, const Arguments& a) {
         Autoplay player(s.driver, s.output);
         // The stage loses its fraction: 3.7 plays to stage 3.
         player.PlayTo(static_cast<int>(a.Number(0)), a.NumberOr(1, Autoplay::kLongestGame));
     }},
    {"autoplay-out [SECONDS]", "Play on until the stage's machines are all at their top level",
     [](Script& s, const Arguments& a) {
         Autoplay player(s.driver, s.output);
         player.PlayOut(a.NumberOr(0, Autoplay::kLongestGame));
     }},
    {"expect-error TEXT", "Declare that an error with this text will be logged",
     [](Script& s, const Arguments& a) { s.errors.Expect(a[0]); }},
    {"quit", "End the game normally, as the end of the script does",
     [](Script& s, const Arguments&) { s.driver.Quit(); s.ended = true; }},
};
// clang-format on

std::vector<std::string> QuotedWords(std::string_view text) {
    std::istringstream stream{std::string(text)};
    std::vector<std::string> words;
    // A word that opens with a double quote runs to the closing one, so `"Buy now" 5` gives two
    // words, the first without its quotes.
    for (std::string word; stream >> std::quoted(word);) words.push_back(word);
    return words;
}

/// The arguments in the rest of a line, when there are as many as the command takes.
std::optional<Arguments> Fit(const Command& command, std::string_view rest) {
    const std::vector<std::string> words = QuotedWords(rest);
    // Several words are passed on as typed, inner spaces and quotes included. A single quoted text
    // goes on to the count below and arrives without its quotes.
    if (command.usage.ends_with(" TEXT") && words.size() > 1) return Arguments{{std::string(rest)}};
    // "until NAME [SECONDS]" has two spaces and one bracket, so it takes one or two words.
    const auto most = std::ranges::count(command.usage, ' ');
    const auto fewest = most - std::ranges::count(command.usage, '[');
    if (std::ssize(words) < fewest || std::ssize(words) > most) return std::nullopt;
    return Arguments{words};
}

void RunLine(Script& script, std::string_view line) {
    // The line comes trimmed and not empty, so there is a first word, and it starts at position 0,
    // as the `substr` below needs.
    const std::string name = Text::Words(line).front();
    std::vector<std::string> usages;
    for (const Command& command : kCommands) {
        if (Text::Words(command.usage).front() != name) continue;
        // A name may stand in the table more than once, and the first usage that fits wins: "tap
        // 10 20" has too many words for "tap NAME" and falls through to "tap X Y".
        if (const auto args = Fit(command, Text::Trim(line.substr(name.size())))) return command.run(script, *args);
        usages.emplace_back(command.usage);
    }
    throw DriverError(usages.empty() ? "no such command" : "expected " + Text::Join(usages, " or "));
}

}  // namespace

void Script::Run(std::istream& lines) {
    std::string wholeLine;
    // `ended` is tested before reading, so after "quit" no further line is waited for. Blank lines
    // and comments count too, which keeps the numbers equal to those in an editor.
    for (int number = 1; !ended && std::getline(lines, wholeLine); ++number) {
        const std::string_view line = Text::Trim(wholeLine);
        if (line.empty() || line.starts_with('#')) continue;
        try {
            RunLine(*this, line);
        } catch (const std::exception& error) {
            throw DriverError(fmt::format("line {}: {}: {}", number, line, error.what()));
        }
    }
}

std::string Script::Help() {
    std::string help = "Commands, one to a line:\n";
    for (const Command& command : kCommands) help += fmt::format("  {:<24}{}\n", command.usage, command.help);
    return help;
}
