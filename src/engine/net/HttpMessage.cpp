#include "engine/net/HttpMessage.h"

#include "core/Text.h"

HttpRequest HttpRequest::PostJson(std::string url, std::string json, std::string_view bearerToken) {
    HttpHeaders headers = {{"Content-Type", "application/json"}};
    if (!bearerToken.empty()) headers.emplace_back("Authorization", "Bearer " + std::string(bearerToken));
    return {.url = std::move(url), .method = "POST", .headers = std::move(headers), .body = std::move(json)};
}

std::string HttpResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (Text::EqualsIgnoringCase(key, name)) return value;
    }
    return {};
}
