#pragma once

#include <map>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/time/Routine.h"
#include "engine/web/Http.h"

// Starts HTTP GET and form POST requests for whoever asks; wired to nothing yet. One for the whole
// run: the first keeps its object across scene loads, a later one removes itself at once.
class cWWWManager : public eng::Behaviour {
  public:
    static inline cWWWManager* _g_Instance = nullptr;

    // Both return the running request; the caller reads its result once it is done.
    eng::web::RequestPtr GET(const std::string& url);
    eng::web::RequestPtr POST(const std::string& url, const std::map<std::string, std::string>& post);

    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Routine WaitForRequest(eng::web::RequestPtr request);
};
