#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr const char* kProtocols = "http,https";
constexpr long kConnectSeconds = 30;
constexpr long kMaxRedirects = 5;
constexpr size_t kMaxBodyBytes = 64 << 20;
constexpr int kFirstErrorStatus = 300;

using Easy = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// A line break in a header would let its value add headers of its own.
bool HasLineBreak(const HttpRequest& request) {
    const auto breaks = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    return breaks(request.method) || std::ranges::any_of(request.headers, [&](const auto& header) {
               return breaks(header.first) || breaks(header.second);
           });
}

HeaderList MakeHeaderList(const HttpHeaders& headers) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    return {list, curl_slist_free_all};
}

size_t AppendToBody(char* data, size_t, size_t size, std::string* body) {
    if (body->size() + size > kMaxBodyBytes) return CURL_WRITEFUNC_ERROR;
    body->append(data, size);
    return size;
}

int AbortWhenStopped(std::stop_token* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return stop->stop_requested();
}

void SetRoute(CURL* curl, const HttpRequest& request) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("http:") ? kProtocols : "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.trustedCertificates.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, request.trustedCertificates.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(request.timeoutSeconds * 1000)));
}

void SetMethod(CURL* curl, const HttpRequest& request) {
    if (request.method == "GET") return;
    if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        return;
    }
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    if (request.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}

void ReadOutcome(CURL* curl, CURLcode code, HttpResponse& response) {
    using enum HttpResponse::Result;
    if (code != CURLE_OK) {
        response.result = code == CURLE_OPERATION_TIMEDOUT ? TimedOut : ConnectionError;
        response.error = curl_easy_strerror(code);
        return;
    }

    constexpr int kLastResponse = -1;
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(curl, CURLH_HEADER, kLastResponse, header));) {
        response.headers.emplace_back(header->name, header->value);
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    response.result = status < kFirstErrorStatus ? Success : ErrorStatus;
    if (!response.Succeeded()) response.error = "HTTP status " + std::to_string(status);
}

}  // namespace

HttpResponse Transfer(const HttpRequest& request, std::stop_token stop) {
    [[maybe_unused]] static const CURLcode kLibraryStarted = curl_global_init(CURL_GLOBAL_DEFAULT);

    HttpResponse response;
    const HeaderList headers = MakeHeaderList(request.headers);
    const Easy curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl || HasLineBreak(request)) {
        response.error = "The request could not be made";
        return response;
    }

    SetRoute(curl.get(), request);
    SetMethod(curl.get(), request);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendToBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, AbortWhenStopped);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &stop);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    ReadOutcome(curl.get(), curl_easy_perform(curl.get()), response);
    return response;
}
