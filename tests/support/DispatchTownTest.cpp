// The town the dispatcher fuzz targets run on is built once and put back before every input: each
// input of their corpora, in turn on the town put back and on a town built for it alone, must have
// the same effects (its log lines, and what every object and widget of the scene holds after it).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/cPopMsg.h"
#include "core/cSocketProcess.h"
#include "engine/net/TcpClient.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "support/DispatchTown.h"
#include "support/TestClient.h"
#include "town/LordState.h"

namespace {

using testsupport::DispatchTown;

std::vector<std::vector<uint8_t>> Corpus(const std::string& target) {
    std::vector<std::filesystem::path> files;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(CLIENT_RESOURCES_DIR) + "/../fuzz/corpus/" + target))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<std::vector<uint8_t>> inputs;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

void Dump(const eng::GameObject* o, const std::string& parent, std::ostringstream& out) {
    const std::string path = parent + "/" + o->name;
    out << path << (o->activeSelf() ? " on " : " off ") << o->localPosition.x << "," << o->localPosition.y
        << "\n";
    for (const auto& c : o->children())
        if (c->alive()) Dump(c.get(), path, out);
    if (const auto* l = o->GetComponent<eng::ui::Label>()) out << "  label " << l->text << "\n";
    if (const auto* s = o->GetComponent<eng::ui::Sprite>())
        out << "  sprite " << s->atlas << ":" << s->spriteName << " " << s->fillAmount << "\n";
    if (const auto* b = o->GetComponent<eng::ui::Button>())
        out << "  button " << b->isEnabled << b->normalSprite << "\n";
    if (const auto* p = o->GetComponent<eng::ui::Panel>())
        out << "  panel " << p->depth << " " << p->alpha << "\n";
    if (const auto* i = o->GetComponent<eng::ui::InputField>()) out << "  input " << i->value << "\n";
}

// What one input did: every line it logged, then the whole scene as it stands, and the lord's
// figures and protocol state that no widget shows.
std::string Effects(const testsupport::TestClient& app) {
    std::ostringstream out;
    for (const std::string& line : app.log())
        out << "log " << line << "\n";
    for (const auto& root : eng::World::Get().roots())
        if (root->alive()) Dump(root.get(), "", out);
    if (const LordState* lord = LordState::g_Instance)
        out << "lord " << lord->figures.nLevel << " " << lord->nGold << " " << lord->figures.strFatigue
            << "\n";
    if (const cSocketProcess* p = cSocketProcess::GetInstance())
        out << "protocol " << p->bCheckHack << p->bStartGame << p->bItemSlotUpgrade << p->nSortCount << " "
            << p->lOpenBox.size() << " " << p->strLoginMent << "\n";
    return out.str();
}

// The first line where two dumps part, with its neighbour in the other; "" when they are the same.
std::string FirstDifference(const std::string& reused, const std::string& fresh) {
    std::istringstream a(reused), b(fresh);
    std::string la, lb;
    for (size_t n = 1;; ++n) {
        const bool more = static_cast<bool>(std::getline(a, la));
        const bool moreFresh = static_cast<bool>(std::getline(b, lb));
        if (!more && !moreFresh) return {};
        if (more != moreFresh || la != lb)
            return "line " + std::to_string(n) + ": put back \"" + (more ? la : "(end)") + "\", fresh \"" +
                   (moreFresh ? lb : "(end)") + "\"";
    }
}

std::vector<std::string> Replay(DispatchTown::Mode mode, DispatchTown::Link link,
                                const std::vector<std::vector<uint8_t>>& inputs, size_t* restores) {
    testsupport::TestClient app;
    // As in a fuzz run: no connect is let through, so the links' outcomes are known at once.
    eng::net::TcpClient::SetConnectGate([](const std::string&, int) { return false; });
    DispatchTown town(mode);
    std::vector<std::string> effects;
    for (const auto& input : inputs) {
        town.Ready();
        app.ClearLog();
        town.Dispatch(link, input.data(), static_cast<int32_t>(input.size()));
        effects.push_back(Effects(app));
    }
    if (restores) *restores = town.restores();
    // The links (checked settled instead) and the sound player's channels (nothing reads them back)
    // are all the town holds that cannot be copied; anything else would have to be put back by hand.
    if (mode == DispatchTown::Mode::Reuse) {
        for (const std::string& c : town.Uncopied()) {
            const bool known = c.find("IPWORKSSOCKET") != std::string::npos ||
                               c.find("SOUND01") != std::string::npos ||
                               c.find("AudioSource") != std::string::npos;
            EXPECT_TRUE(known) << c;
        }
    }
    eng::net::TcpClient::SetConnectGate(nullptr);
    return effects;
}

TEST(DispatchTown, EveryCorpusInputHasTheSameEffectsOnTheTownPutBackAsOnATownOfItsOwn) {
    const struct {
        const char* target;
        DispatchTown::Link link;
    } corpora[] = {{"main_dispatcher", DispatchTown::Link::Main},
                   {"chat_dispatcher", DispatchTown::Link::Chat}};
    for (const auto& c : corpora) {
        SCOPED_TRACE(c.target);
        std::vector<std::vector<uint8_t>> inputs = Corpus(c.target);
        ASSERT_GT(inputs.size(), 10u);
#if defined(__SANITIZE_THREAD__)
        // Under the race checker every input costs many times over and nothing here is threaded
        // beyond what the other builds replay in full: every fifth input keeps it within its time.
        std::vector<std::vector<uint8_t>> some;
        for (size_t i = 0; i < inputs.size(); i += 5)
            some.push_back(std::move(inputs[i]));
        inputs = std::move(some);
#endif
        size_t restores = 0;
        const std::vector<std::string> reused = Replay(DispatchTown::Mode::Reuse, c.link, inputs, &restores);
        const std::vector<std::string> fresh = Replay(DispatchTown::Mode::Fresh, c.link, inputs, nullptr);
        ASSERT_EQ(reused.size(), fresh.size());
        for (size_t i = 0; i < inputs.size(); ++i)
            EXPECT_EQ(FirstDifference(reused[i], fresh[i]), "") << "input " << i;
        // Most inputs run on the town put back, or there is nothing to compare.
        EXPECT_GT(restores, inputs.size() / 2);
    }
}

}  // namespace
