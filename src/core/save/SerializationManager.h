#pragma once
// Files of the save folder: the save file (a binary stream whose root is the JSON text of the
// game-data dictionary) and single-record files (a record as the root of an object graph).
#include <memory>
#include <optional>
#include <string>

#include "platform/nrbf/RecordGraph.h"
#include "platform/runtime/Fields.h"

class SerializationManager {
public:
    // Appended to the persistent data directory; holds the leading "/".
    static inline const std::string projectName = "/Drovane";

    static std::string SaveFolder();
    // Where the file named fileName lives: the save folder joined with fileName + ".meta".
    // Every path into the save folder is built here.
    static std::string FilePath(const std::string& fileName);
    // The same, creating the folder when missing.
    static std::string GetFilePath(const std::string& fileName);
    // The older location: the data directory with fileName + ".meta" glued on, no separator.
    static std::string LegacyPath(const std::string& fileName);

    // Writes a text root (the save file). Replaces the file atomically; false when it failed or
    // when the text is longer than the reader accepts (the old file is then kept).
    static bool Save(const std::string& text, const std::string& fileName);
    // Writes a record as the root of a single-record file.
    template <engine::Record T>
    static bool Save(const T& record, const std::string& fileName) {
        return WriteBytes(engine::nrbf::WriteRecordFile(record), fileName);
    }

    // The text root of a file in the save folder; null when there is none or it is damaged
    // ("Failed to load Data" is logged for a damaged one).
    static std::shared_ptr<std::string> LoadText(const std::string& fileName);
    // What can still be read of the text of a damaged text-root file: the start of its text up
    // to the damage ("" when nothing can be read).
    static std::string SalvageText(const std::string& fileName);
    // The same two for a file given by its path (a copy kept aside).
    static std::shared_ptr<std::string> LoadTextAt(const std::string& path);
    static std::string SalvageTextAt(const std::string& path);
    // A record from a single-record file in the save folder; null when missing or damaged.
    template <engine::Record T>
    static std::shared_ptr<T> LoadFile(const std::string& fileName) {
        return ReadRecord<T>(FilePath(fileName));
    }
    // The same from the older location.
    template <engine::Record T>
    static std::shared_ptr<T> Load(const std::string& fileName) {
        return ReadRecord<T>(LegacyPath(fileName));
    }

    static void DeleteFile(const std::string& fileName);
    static bool IsFileExist(const std::string& fileName);
    // Whether the file exists in the save folder, without creating the folder.
    static bool HasFile(const std::string& fileName);
    static bool IsFileSaved(const std::string& fileName);
    static void DeleteDataFolder();
    // Moves a file that would not load out of the way ("<name>.meta.damaged-<time>"), so that
    // nothing overwrites what the player had. Returns the new path, or "" when nothing moved.
    static std::string KeepAside(const std::string& fileName);
    // The same, leaving the file in place as well, so that what replaces it can be written
    // atomically afterwards.
    static std::string KeepCopyAside(const std::string& fileName);
    // The path of the newest copy of fileName kept aside; "" when there is none.
    static std::string NewestCopyAside(const std::string& fileName);
    // Removes what writes cut short by a kill left in the save folder; start-up only.
    static void RemoveStaleTemporaryFiles();

private:
    static bool WriteBytes(const std::vector<uint8_t>& bytes, const std::string& fileName);
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
    static void LogLoadFailure();

    template <engine::Record T>
    static std::shared_ptr<T> ReadRecord(const std::string& path) {
        auto bytes = ReadBytes(path);
        if (!bytes) return nullptr;
        auto record = engine::nrbf::ReadRecordFile<T>(*bytes);
        if (!record) {
            LogLoadFailure();
            return nullptr;
        }
        return std::make_shared<T>(std::move(*record));
    }
};
