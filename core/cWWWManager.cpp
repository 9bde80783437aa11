/*
 * Starts each web request and hands its handle back at once, while a routine on this object waits
 * on the same request until it is done.
 */
#include "core/cWWWManager.h"

#include <utility>

#include "engine/object/GameObject.h"

void cWWWManager::Awake() {
    if (_g_Instance != nullptr && _g_Instance != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    _g_Instance = this;
    eng::GameObject::DontDestroyOnLoad(gameObject());
}

void cWWWManager::OnDestroy() {
    // The check keeps the removal of a duplicate from clearing the pointer to the first instance.
    if (_g_Instance == this) _g_Instance = nullptr;
}

eng::web::RequestPtr cWWWManager::GET(const std::string& url) {
    eng::web::RequestPtr request = eng::web::Get(url);
    StartRoutine(WaitForRequest(request));
    return request;
}

eng::web::RequestPtr cWWWManager::POST(const std::string& url,
                                       const std::map<std::string, std::string>& post) {
    eng::web::RequestPtr request = eng::web::PostForm(url, post);
    StartRoutine(WaitForRequest(request));
    return request;
}

// The handle is taken by value because the coroutine outlives GET and POST, whose local handle a
// reference would leave dangling.
eng::Routine cWWWManager::WaitForRequest(eng::web::RequestPtr request) {
    co_await eng::web::Done(std::move(request));
}
