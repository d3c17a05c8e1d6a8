#pragma once
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Platform.h"

namespace vorlan {

// Starts a GET whose answer goes to the handler only while the owner node still lives: a screen that
// closed before its answer came is never called.
HttpRequestId httpGet(Node* owner, HttpRequest request, HttpHandler handler);

}  // namespace vorlan
