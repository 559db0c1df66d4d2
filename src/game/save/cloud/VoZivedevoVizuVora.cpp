/*
 * Moves the save file between the disk and one cloud document per signed-in user. An upload reads
 * the file once the writer has finished and wraps its bytes with the date, version, stage and
 * earlier guest ids; a download checks the bytes and puts them beside the save for the next load.
 * ReadDocument serves both the date query and the download, and merges the guest ids it finds into
 * cachedPreviousUids, from which the next upload takes its list.
 */
#include "game/save/cloud/VoZivedevoVizuVora.h"

#include <algorithm>

#include "core/BuildInfo.h"
#include "core/Crypto.h"
#include "core/Files.h"
#include "engine/Preferences.h"
#include "game/frame/GameRoot.h"
#include "game/frame/TimeSystem.h"
#include "game/save/SaveBytes.h"
#include "game/save/UserDataSystem.h"
#include "game/services/MvPlatformLoginProp.h"
#include "game/services/PluginSystem.h"
#include "game/services/Timeout.h"
#include "kits/DocumentStoreKit.h"
#include "kits/Kits.h"

namespace {

using Login = MvPlatformLoginProp;

std::string DocumentPath() {
    return VoZivedevoVizuVora::dbPath + Login::UserId();
}

std::optional<std::string> SaveBytesOf(const Json& document) {
    const std::string text = document["binary_str"].AsString();
    // The Base64 text is preferred; the binary field is read when the text is missing or empty.
    return text.empty() ? DocumentField::ReadBytes(document["binary"]) : Crypto::Base64Decode(text);
}

bool WriteDownloadedCopy(const Json& document) {
    const std::optional<std::string> bytes = SaveBytesOf(document);
    // Bytes that do not read as a save are refused before the write, so a bad download leaves an
    // earlier copy on the disk untouched.
    if (!bytes || !SaveBytes::Read(*bytes)) return false;
    return Files::WriteAtomic(UserDataSystem::GetBackUpSaveFilePath(UserDataSystem::kDownloadedCopy), *bytes);
}

}  // namespace

void VoZivedevoVizuVora::Init() {
    Kits::Get().documents->SetPersistenceEnabled(false);
}

void VoZivedevoVizuVora::GetSaveDate(Callback<SaveDate> onReturn) {
    if (!Login::CurrentUser()) return onReturn(0);
    const auto onRead = [onReturn](const std::optional<Json>& document) {
        // A failed read gives nothing, whereas a missing document arrives here as an empty Json
        // and yields 0.
        onReturn(document ? SaveDate((*document)["saveDate"].AsInt64()) : std::nullopt);
    };
    ReadDocument({this, onRead});
}

void VoZivedevoVizuVora::UpLoadData(Callback<bool> onComplete) {
    // What goes up is the latest save, not the one before a write still on its way.
    GameRoot::UserData().FinishWrites();
    const std::string bytes = Files::Read(UserDataSystem::GetSaveFilePath()).value_or("");
    if (!Login::CurrentUser() || bytes.empty()) return onComplete(false);
    const auto onWritten = [this, onComplete](bool written) {
        // A failed or timed-out write leaves the pending mark as it was.
        if (written) {
            ClearIapAutoSavePending();
            // The server grants the stage-clear mails by the stage of this copy, which may have just reached one.
            GameRoot::PluginSystem().MailProp.TryGrantStageClearMails();
        }
        onComplete(written);
    };
    Kits::Get().documents->Set(DocumentPath(), MakeDocument(bytes), WithTimeout<bool>({this, onWritten}, false));
}

void VoZivedevoVizuVora::DownLoadData(Callback<bool> onEnd) {
    if (!Login::CurrentUser()) return onEnd(false);
    const auto onRead = [onEnd](const std::optional<Json>& document) {
        onEnd(document && WriteDownloadedCopy(*document));
    };
    ReadDocument({this, onRead});
}

void VoZivedevoVizuVora::DeleteData(Callback<bool> onEnd) {
    // Without a user there is no document to delete, which counts as success.
    if (!Login::CurrentUser()) return onEnd(true);
    Kits::Get().documents->Delete(DocumentPath(), WithTimeout(std::move(onEnd), false));
}

void VoZivedevoVizuVora::AddPreviousUid(const std::string& uid) {
    // The same ids come back with each document read, so without the duplicate check the list
    // would grow with every transfer.
    if (uid.empty() || uid == Login::UserId() || std::ranges::count(cachedPreviousUids, uid) > 0) return;
    cachedPreviousUids.push_back(uid);
}

void VoZivedevoVizuVora::SetPreviousUids(const Json& uids) {
    for (const Json& uid : uids.Items()) AddPreviousUid(uid.AsString());
}

void VoZivedevoVizuVora::ClearAccountMigrationState() {
    cachedPreviousUids.clear();
    ClearIapAutoSavePending();
}

bool VoZivedevoVizuVora::IsIapCloudAutoSaveEnabled() const {
    return Login::IsGuest() || Preferences::GetInt(PrefsIapAutoSavePending) == 0;
}

void VoZivedevoVizuVora::SetIapAutoSavePending(bool pending) {
    Preferences::SetInt(PrefsIapAutoSavePending, pending ? 1 : 0);
}

void VoZivedevoVizuVora::ReadDocument(Callback<const std::optional<Json>&> onRead) {
    using Read = DocumentStoreKit::Read;
    const auto onAnswer = [this, onRead](const Read& read) {
        if (!read.succeeded) return onRead(std::nullopt);
        const Json document = read.fields.value_or(Json());
        // Merged before the caller hears of the document, so an upload started from its callback
        // already carries these ids.
        SetPreviousUids(document["previousUids"]);
        onRead(document);
    };
    Kits::Get().documents->Get(DocumentPath(), WithTimeout<const Read&>({this, onAnswer}, Read()));
}

Json VoZivedevoVizuVora::MakeDocument(const std::string& saveBytes) const {
    Json previousUids = Json::Array();
    for (const std::string& uid : cachedPreviousUids) {
        // The signed-in user may have changed since an id was cached, so it is compared again with
        // the present one.
        if (uid != Login::UserId()) previousUids.Push(uid);
    }
    // The saveDate is the moment of the upload, not of the save, and the stage is the main
    // restaurant's even while an event is being played.
    return Json::Object({{"binary", DocumentField::Bytes(saveBytes)},
                         {"saveDate", TimeSystem::GetCurTime().Ticks()},
                         {"userid", Login::UserId()},
                         {"binary_str", Crypto::Base64Encode(saveBytes)},
                         {"version", BuildInfo::Version()},
                         {"stageIdx", std::to_string(GameRoot::UserData().mainData->StageData.StageIdx)},
                         {"previousUids", previousUids}});
}
