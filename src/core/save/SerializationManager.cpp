/*
 * Builds the paths of the save files and reads, writes, sets aside and removes the files behind
 * them. Text goes out through Save, WriteBytes and an atomic write, and comes back through
 * LoadTextAt, ReadBytes and the NRBF reader; the record templates in the header share the same two
 * byte helpers. A missing file loads as null without an error, while one that cannot be read or
 * decoded is logged as well. No state is kept between calls.
 */
#include "core/save/SerializationManager.h"

#include <filesystem>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

using engine::Log;
namespace fs = std::filesystem;

std::string SerializationManager::SaveFolder() { return engine::App::PersistentDataPath() + projectName; }

// Only joins strings and leaves the disk alone: with the data directory "/data/app", the name
// "Player" gives "/data/app/Drovane/Player.meta".
std::string SerializationManager::FilePath(const std::string& fileName) {
    return SaveFolder() + "/" + fileName + ".meta";
}

std::string SerializationManager::GetFilePath(const std::string& fileName) {
    engine::files::CreateDirectories(SaveFolder());
    return FilePath(fileName);
}

// With the data directory "/data/app", the name "Player" gives "/data/appPlayer.meta", which lies
// beside the directory and not in it. The deletion of local data passes "" and cuts off ".meta" to
// get the common start of these names, so the suffix must stay in step there.
std::string SerializationManager::LegacyPath(const std::string& fileName) {
    return engine::App::PersistentDataPath() + fileName + ".meta";
}

bool SerializationManager::WriteBytes(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    if (bytes.empty()) {
        // The writer refused the data; the previous file stays as it was.
        Log::Error("Not saved: " + fileName + " could not be written; the previous file is kept");
        return false;
    }
    // GetFilePath creates the save folder first, so the first save after a deletion has somewhere
    // to go.
    return engine::files::AtomicWrite(GetFilePath(fileName), bytes);
}

bool SerializationManager::Save(const std::string& text, const std::string& fileName) {
    return WriteBytes(engine::nrbf::WriteStringRoot(text), fileName);
}

void SerializationManager::RemoveStaleTemporaryFiles() { engine::files::RemoveStaleTemporaryFiles(SaveFolder()); }

std::optional<std::vector<uint8_t>> SerializationManager::ReadBytes(const std::string& path) {
    // Checked apart from the read, so that a file that was never written does not count as a load
    // failure.
    if (!engine::files::Exists(path)) return std::nullopt;
    auto bytes = engine::files::ReadAll(path);
    if (!bytes) LogLoadFailure();
    return bytes;
}

void SerializationManager::LogLoadFailure() { Log::Error("Failed to load Data"); }

std::shared_ptr<std::string> SerializationManager::LoadText(const std::string& fileName) {
    return LoadTextAt(FilePath(fileName));
}

std::shared_ptr<std::string> SerializationManager::LoadTextAt(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return nullptr;
    auto text = engine::nrbf::ReadStringRoot(*bytes);
    if (!text) {
        LogLoadFailure();
        return nullptr;
    }
    return std::make_shared<std::string>(std::move(*text));
}

std::string SerializationManager::SalvageText(const std::string& fileName) { return SalvageTextAt(FilePath(fileName)); }

std::string SerializationManager::SalvageTextAt(const std::string& path) {
    // Read directly and not through ReadBytes: a missing file just gives "", with no load error
    // logged here.
    auto bytes = engine::files::ReadAll(path);
    return bytes ? engine::nrbf::SalvageStringRoot(*bytes) : "";
}

void SerializationManager::DeleteFile(const std::string& fileName) {
    std::error_code ec;
    // The error code overload reports a failure instead of throwing; the result is dropped, and a
    // file already gone is no error.
    fs::remove(FilePath(fileName), ec);
}

bool SerializationManager::IsFileExist(const std::string& fileName) {
    return engine::files::Exists(GetFilePath(fileName));
}

bool SerializationManager::HasFile(const std::string& fileName) { return engine::files::Exists(FilePath(fileName)); }

bool SerializationManager::IsFileSaved(const std::string& fileName) {
    return engine::files::Exists(LegacyPath(fileName));
}

void SerializationManager::DeleteDataFolder() {
    Log::Warning("Checking For Local Data");
    if (!engine::files::Exists(SaveFolder())) return;
    Log::Warning("Now deleting Local Data");
    std::error_code ec;
    // Takes everything in the folder with it, copies kept aside included. Files at the older
    // location lie outside and remain.
    fs::remove_all(SaveFolder(), ec);
}

std::string SerializationManager::KeepAside(const std::string& fileName) {
    std::string target = engine::files::KeepAside(FilePath(fileName));
    if (!target.empty()) Log::Warning("The file " + fileName + " could not be loaded; it was kept aside as " + target);
    return target;
}

std::string SerializationManager::KeepCopyAside(const std::string& fileName) {
    std::string target = engine::files::KeepCopyAside(FilePath(fileName));
    if (!target.empty()) Log::Warning("The file " + fileName + " could not be loaded; it was kept aside as " + target);
    return target;
}

std::string SerializationManager::NewestCopyAside(const std::string& fileName) {
    return engine::files::NewestCopyAside(FilePath(fileName));
}
