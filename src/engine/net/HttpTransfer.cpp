/*
 * Carries out one blocking HTTP request through libcurl, whose functions are looked up at run
 * time. `Transfer` gets them from `CurlLibrary`, prepares a fresh handle with `SetRoute` and
 * `SetMethod`, performs the request and lets `ReadOutcome` turn the result into a response;
 * failures come back in its `error`. The body, the header list and the stop token are lent to the
 * handle by pointer, so they must outlive `easy_perform`.
 */
#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/platform/SharedLibrary.h"

namespace {

/// The transfer library is opened at the first request rather than with the game: most runs make none, and with its
/// TLS, its name lookups and the rest it brings some twenty libraries, which would cost every start-up their loading
/// and their memory.
struct CurlLibrary {
    static constexpr const char* kFile = "libcurl.so.4";

    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    // Nothing checks the types passed through the dots: number options need a `long`, hence `1L`,
    // and the `_LARGE` ones a `curl_off_t`.
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_header* (*easy_nextheader)(CURL*, unsigned int, int, curl_header*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    bool loaded = false;

    CurlLibrary() {
        const SharedLibrary library(kFile);
        if (!library.IsOpen()) return;
        // Stops at the first name that is missing, and calls `global_init` last, once every
        // pointer is set.
        loaded = library.Bind(global_init, "curl_global_init") && library.Bind(easy_init, "curl_easy_init") &&
                 library.Bind(easy_cleanup, "curl_easy_cleanup") && library.Bind(easy_setopt, "curl_easy_setopt") &&
                 library.Bind(easy_perform, "curl_easy_perform") && library.Bind(easy_getinfo, "curl_easy_getinfo") &&
                 library.Bind(easy_strerror, "curl_easy_strerror") &&
                 library.Bind(easy_nextheader, "curl_easy_nextheader") &&
                 library.Bind(slist_append, "curl_slist_append") &&
                 library.Bind(slist_free_all, "curl_slist_free_all") && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    }

    /// Null when the library is missing from this machine.
    static const CurlLibrary* Get() {
        // A local static is built once even when several request threads arrive together. A failed
        // load is remembered too, and not tried again.
        static const CurlLibrary library;
        return library.loaded ? &library : nullptr;
    }
};

constexpr const char* kProtocols = "http,https";
constexpr long kConnectSeconds = 30;
constexpr long kMaxRedirects = 5;
constexpr size_t kMaxBodyBytes = 64 << 20;
constexpr int kFirstErrorStatus = 300;

using Easy = std::unique_ptr<CURL, void (*)(CURL*)>;
using HeaderList = std::unique_ptr<curl_slist, void (*)(curl_slist*)>;

// A line break in a header would let its value add headers of its own.
bool HasLineBreak(const HttpRequest& request) {
    const auto breaks = [](const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; };
    return breaks(request.method) || std::ranges::any_of(request.headers, [&](const auto& header) {
               return breaks(header.first) || breaks(header.second);
           });
}

HeaderList MakeHeaderList(const CurlLibrary& curl, const HttpHeaders& headers) {
    curl_slist* list = nullptr;
    for (const auto& [name, value] : headers) list = curl.slist_append(list, (name + ": " + value).c_str());
    return {list, curl.slist_free_all};
}

// The unnamed size is that of one element, which curl always gives as 1, so `size` is the number
// of bytes.
size_t AppendToBody(char* data, size_t, size_t size, std::string* body) {
    // Checked before appending, so the body never passes 67108864 bytes. The error value ends the
    // transfer, and `ReadOutcome` then reports a `ConnectionError`.
    if (body->size() + size > kMaxBodyBytes) return CURL_WRITEFUNC_ERROR;
    body->append(data, size);
    return size;
}

int AbortWhenStopped(std::stop_token* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Anything but 0 makes curl give the transfer up; the destructor of `Http` relies on this to
    // get its threads back.
    return stop->stop_requested();
}

void SetRoute(const CurlLibrary& library, CURL* curl, const HttpRequest& request) {
    library.easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    library.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, kProtocols);
    library.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    library.easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A redirect may not step down from https to http. Only a request that starts on plain http
    // and carries no secret may be sent on to either.
    library.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                        request.url.starts_with("http:") && request.secretOf.empty() ? kProtocols : "https");
    library.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    library.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.trustedCertificates.empty())
        library.easy_setopt(curl, CURLOPT_CAINFO, request.trustedCertificates.c_str());
    // Keeps curl from using signals for its timeouts, which would not mix with requests on several
    // threads.
    library.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    library.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    // Rounded up, because 0 means no limit: 0.0004 seconds become 1 millisecond, not 0.
    library.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(request.timeoutSeconds * 1000)));
}

void SetMethod(const CurlLibrary& library, CURL* curl, const HttpRequest& request) {
    if (request.method == "GET") return;
    if (request.method == "HEAD") {
        library.easy_setopt(curl, CURLOPT_NOBODY, 1L);
        return;
    }
    library.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // Not copied by curl, and sent by the size given above, so it may hold zero bytes. Setting it
    // makes the request a POST; the next line changes only the name of the method, as for a PUT.
    library.easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    if (request.method != "POST") library.easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}

void ReadOutcome(const CurlLibrary& library, CURL* curl, CURLcode code, HttpResponse& response) {
    using enum HttpResponse::Result;
    // Without a complete answer `status` stays 0 and `headers` empty, though `body` may hold the
    // part that arrived.
    if (code != CURLE_OK) {
        response.result = code == CURLE_OPERATION_TIMEDOUT ? TimedOut : ConnectionError;
        response.error = library.easy_strerror(code);
        return;
    }

    constexpr int kLastResponse = -1;
    for (curl_header* header = nullptr;
         (header = library.easy_nextheader(curl, CURLH_HEADER, kLastResponse, header));) {
        response.headers.emplace_back(header->name, header->value);
    }
    long status = 0;
    library.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    // Redirects have been followed by now, so this is the last status: 204 is a success, 304 an
    // error.
    response.result = status < kFirstErrorStatus ? Success : ErrorStatus;
    if (!response.Succeeded()) response.error = "HTTP status " + std::to_string(status);
}

}  // namespace

HttpResponse Transfer(const HttpRequest& request, std::stop_token stop) {
    HttpResponse response;
    const CurlLibrary* library = CurlLibrary::Get();
    if (!library) {
        response.error = std::string("The network library cannot be loaded: ") + CurlLibrary::kFile;
        return response;
    }
    const HeaderList headers = MakeHeaderList(*library, request.headers);
    // Declared after `headers`, so that the handle is cleaned up before the list it points to is
    // freed.
    const Easy curl(library->easy_init(), library->easy_cleanup);
    if (!curl || HasLineBreak(request)) {
        response.error = "The request could not be made";
        return response;
    }

    SetRoute(*library, curl.get(), request);
    SetMethod(*library, curl.get(), request);
    library->easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    library->easy_setopt(curl.get(), CURLOPT_ACCEPT_ENCODING, "");
    library->easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendToBody);
    library->easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    library->easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, AbortWhenStopped);
    library->easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &stop);
    // Despite its name this turns the progress calls on; without it `AbortWhenStopped` would not
    // run.
    library->easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    ReadOutcome(*library, curl.get(), library->easy_perform(curl.get()), response);
    return response;
}
