// Replies of the post box: the letter list, one letter, taking, deleting and the unread-mail mark.
#include <string>

#include "core/AnimationItem.h"
#include "core/ReplyCommon.h"
#include "core/ReplySteps.h"
#include "core/cSocketProcess.h"
#include "core/records/stPostGetItem.h"
#include "core/records/stPostItem.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Group.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "town/MainGameUIManager.h"
#include "town/P_ITEM_OBTAIN.h"
#include "town/P_POST.h"
#include "town/P_POST_DETAIL.h"

namespace {

constexpr size_t kDetailFields = 18;
constexpr size_t kTakenField = 17;

// What the label under an attachment reads: nothing for one plain thing, "+level" for one
// reinforced thing, the count for a stack.
std::string AttachmentLabel(const std::string& count, const std::string& reinforce) {
    if (count != "1") return count;
    return reinforce == "0" ? std::string() : "+" + reinforce;
}

// The take replies' records, appended to the gift list as they come.
void KeepGifts(int32_t nCount, ByteBuffer* _bytebuffer) {
    P_POST* post = P_POST::g_Instance;
    reply::ReadRecords<stPostGetItem>(nCount, _bytebuffer, [&](const stPostGetItem& got) {
        if (!post) return;
        post->arrgiftitem = {got.nItemNo, got.nValue, got.nReinforce};
        post->giftlist.push_back(post->arrgiftitem);
    });
}

// Opens the received-items pop-up on the first batch, when anything came.
void ShowGifts() {
    P_POST* post = P_POST::g_Instance;
    P_ITEM_OBTAIN* obtain = P_ITEM_OBTAIN::g_Instance;
    if (!post || post->giftlist.empty() || !obtain) return;
    obtain->SetOBTIAN(post->giftlist);
    obtain->EnablePOP(true);
}

}  // namespace

// ---- The list ----

void cSocketProcess::_rec_PostList(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    P_POST* post = P_POST::g_Instance;
    reply::ReadRecords<stPostItem>(nCount, _bytebuffer, [&](const stPostItem& letter) {
        if (post) post->MakeITEM(letter);
    });
    reply::EndListReply(nCommend2);
}

// ---- One letter ----

void cSocketProcess::_rec_PostDetail(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    reply::HideOverlay();
    if (nCommend2 == reply::kDatabaseError) return reply::ShowDatabaseMessage();
    if (nCommend2 != 0) return;
    const ReplyFields fields = reply::ReadFields(_bytebuffer);
    if (fields.size() < kDetailFields) {
        eng::Log::Warning("Letter with ", fields.size(), " of its ", kDetailFields, " fields, dropped");
        return;
    }
    P_POST_DETAIL* detail = P_POST_DETAIL::g_Instance;
    if (!detail) return;
    // The date and text are the server's own, markup and all.
    if (detail->lb_today) detail->lb_today->text = fields.String(0);
    if (detail->lb_content) detail->lb_content->text = fields.String(1);
    if (detail->spr_GetIcon) detail->spr_GetIcon->gameObject()->SetActive(fields.String(kTakenField) == "-1");
    for (size_t k = 0; k < P_POST_DETAIL::kItemIcons.size(); ++k) {
        const size_t n = 3 * k + 2;
        const std::string item = fields.String(n);
        if (item == "0")
            detail->SetItem(k, P_POST_DETAIL::kEmptySlot, {});
        else
            detail->SetItem(k, item, AttachmentLabel(fields.String(n + 1), fields.String(n + 2)));
    }
    detail->EnablePOP(true);
}

// ---- Taking ----

void cSocketProcess::_rec_PostGet(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    reply::HideOverlay();
    KeepGifts(nCount, _bytebuffer);
    switch (nCommend2) {
        case 2:
            reply::HideOverlay();
            ShowGifts();
            req_PostList();
            req_NewMoney();
            req_EquiePotionCount();
            break;
        case 1:
            reply::ShowMessage("수령할 물품이 없습니다.", "OnExit");
            break;
        case 20:
            reply::ShowMessage("이미 수령한 우편물입니다.", "OnExit");
            break;
        case reply::kDatabaseError:
            reply::ShowDatabaseMessage();
            break;
        default:  // 0: more follow
            break;
    }
}

void cSocketProcess::_rec_PostAllGet(int32_t nCommend2, int32_t nCount, ByteBuffer* _bytebuffer) {
    KeepGifts(nCount, _bytebuffer);
    switch (nCommend2) {
        case 2:
            reply::HideOverlay();
            // The list comes back when the received-items pop-up closes its last batch.
            ShowGifts();
            req_NewMoney();
            req_EquiePotionCount();
            break;
        case 1:
            reply::HideOverlay();
            reply::ShowMessage("수령할 물품이 없습니다.", "OnExit");
            break;
        case reply::kDatabaseError:
            reply::HideOverlay();
            reply::ShowDatabaseMessage();
            break;
        default:
            break;
    }
}

// ---- Deleting ----

void cSocketProcess::_rec_PostDelete(int32_t nCommend2, int32_t, ByteBuffer*) {
    reply::HideOverlay();
    if (nCommend2 == 0) {
        // Closing the letter reopens the list and asks for it again.
        if (P_POST_DETAIL* detail = P_POST_DETAIL::g_Instance) detail->EnablePOP(false);
    } else if (nCommend2 == 1) {
        reply::ShowMessage("수령하지 않은 물품이 있습니다.", "OnExit");
    } else if (nCommend2 == reply::kDatabaseError) {
        reply::ShowDatabaseMessage();
    }
}

void cSocketProcess::_rec_PostAllDelete(int32_t nCommend2, int32_t, ByteBuffer*) {
    reply::HideOverlay();
    if (nCommend2 == 0) {
        if (P_POST* post = P_POST::g_Instance) post->EnablePOP(true);
        req_PostList();
    } else if (nCommend2 == reply::kDatabaseError) {
        reply::ShowDatabaseMessage();
    }
}

// ---- The unread-mail mark ----

void cSocketProcess::_rec_PostNew(int32_t nCommend2, int32_t, ByteBuffer* _bytebuffer) {
    reply::HideOverlay();
    if (nCommend2 == reply::kDatabaseError) return reply::ShowDatabaseMessage();
    if (nCommend2 != 0) return;
    const bool unread = reply::ReadFields(_bytebuffer).String(0) != "0";
    MainGameUIManager* town = MainGameUIManager::g_Instance;
    if (!town) return;
    AnimationItem* mark = town->ani_PostNew;
    if (unread) {
        if (mark) {
            mark->gameObject()->SetActive(true);
            mark->FrameAni("new표시", 0.5f, 2, true);
        }
        if (town->spr_CityModeNew) town->spr_CityModeNew->enabled = true;
        return;
    }
    if (mark) {
        mark->gameObject()->SetActive(false);
        mark->StopAni("new표시", 2);
    }
    // The town's mark is shared with the hero roster's; it stays while that one is lit.
    const bool otherMark = eng::Group::First(MainGameUIManager::kNewMarks, [](const eng::GameObject& mark) {
                               return mark.activeSelf();
                           }) != nullptr;
    if (!otherMark && town->spr_CityModeNew) town->spr_CityModeNew->enabled = false;
}
