#pragma once

#include <stop_token>

#include "engine/net/HttpMessage.h"

/// Carries out one request, blocking the calling thread until it ends or `stop` is requested.
HttpResponse Transfer(const HttpRequest& request, std::stop_token stop);
