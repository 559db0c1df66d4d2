#pragma once

#include <string>
#include <string_view>

#include "support/GameTest.h"

class StoryManager;
class UIStoryScript;

/// The whole game, with a story played over the restaurant by the player's own taps.
class StoryTest : public GameTest {
protected:
    StoryTest();
    /// In a window of that size.
    StoryTest(int width, int height);

    /// Plays a story given as JSON text, or a story file, and waits until its first record shows.
    void PlayJson(std::string_view json);
    void PlayFile(std::string_view name);
    /// A tap in the middle of the screen, away from every button, and one frame for it to land.
    void TapStory();
    /// Taps until the line has typed and its done marker shows.
    void CompleteLine();

    static StoryManager& Story();
    static UIStoryScript& Script();
    /// The line of the text box as the player reads it, without its transparent rest.
    static std::string VisibleLine();

    int finished = 0;
};

/// A story of lines only, one record for each text, numbered from 1.
std::string LinesStory(std::initializer_list<std::string_view> lines);
