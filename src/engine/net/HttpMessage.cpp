/*
 * Builds requests, decides whether an address may carry a secret, and looks up response headers.
 * `MaySendSecret` rests on `HostOf`, so the way that function cuts an address decides which plain
 * http requests are let through.
 */
#include "engine/net/HttpMessage.h"

#include "core/Text.h"

HttpRequest HttpRequest::PostJson(std::string url, std::string json, std::string_view bearerToken) {
    HttpHeaders headers = {{"Content-Type", "application/json"}};
    if (!bearerToken.empty()) headers.emplace_back("Authorization", "Bearer " + std::string(bearerToken));
    return {.url = std::move(url), .method = "POST", .headers = std::move(headers), .body = std::move(json)};
}

namespace {

/// The host of an address, in small letters and without the brackets of an IPv6 one; empty when it has no scheme.
std::string HostOf(std::string_view url) {
    const size_t start = url.find("://");
    if (start == std::string_view::npos) return {};
    std::string_view authority = url.substr(start + 3);
    // The path goes first, so that an `@` or a colon in it is not taken for part of the host.
    // After the scheme, `me@[::1]:80/a@b` becomes `me@[::1]:80`, then `[::1]:80`, then `::1`.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) return Text::ToLower(authority.substr(1, authority.find(']') - 1));
    return Text::ToLower(authority.substr(0, authority.find(':')));
}

}  // namespace

bool HttpRequest::MaySendSecret() const {
    if (secretOf.empty()) return true;
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::string scheme = Text::ToLower(std::string_view(url).substr(0, schemeEnd));
    if (scheme == "https") return true;
    if (scheme != "http") return false;
    const std::string host = HostOf(url);
    // Compared whole, so a longer name that merely begins with `localhost` does not pass.
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // The first match wins when a name is repeated.
        if (Text::EqualsIgnoringCase(key, name)) return value;
    }
    return {};
}
