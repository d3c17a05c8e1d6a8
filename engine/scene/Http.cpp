/*
 * Wraps the handler in a lifetime check before the platform gets the request.
 */
#include "engine/scene/Http.h"

namespace vorlan {

HttpRequestId httpGet(Node* owner, HttpRequest request, HttpHandler handler) {
    std::weak_ptr<void> alive = owner ? owner->watch() : std::weak_ptr<void>();
    // An empty weak pointer reads as expired too, so ownerless requests need this flag.
    bool owned = owner != nullptr;
    return Director::shared().platform().httpGet(
        std::move(request), [alive, owned, handler = std::move(handler)](const HttpResponse& response) {
            if (owned && alive.expired()) return;
            if (handler) handler(response);
        });
}

}  // namespace vorlan
