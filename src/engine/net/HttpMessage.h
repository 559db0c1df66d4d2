#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// What to ask a server. Only http and https addresses are followed.
struct HttpRequest {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers = {};
    std::string body = {};
    float timeoutSeconds = 0;  // of real time, for the whole exchange; 0 limits only the connecting
    /// A file of the certificates to trust in place of the system's; empty for the system's own.
    std::string trustedCertificates = {};
    /// For a request that carries a secret (a sign-in token, an account id): the key of the setting that named its
    /// address. Such a request goes only over https, or over http to this machine, and is redirected only to https.
    std::string secretOf = {};

    /// A POST of a JSON body, authorised by the token when there is one.
    static HttpRequest PostJson(std::string url, std::string json, std::string_view bearerToken = {});

    /// Whether `secretOf` lets the address be used: an https address, or an http one whose host is this machine.
    bool MaySendSecret() const;
};

/// What came of a request.
struct HttpResponse {
    enum class Result { Success, ConnectionError, TimedOut, ErrorStatus };

    Result result = Result::ConnectionError;
    int status = 0;  // 0 when no server answered
    HttpHeaders headers;
    std::string body;  // kept for an error status too
    std::string error;

    bool Succeeded() const { return result == Result::Success; }
    /// Whatever the case of its name; empty when there is none.
    std::string Header(std::string_view name) const;
};
