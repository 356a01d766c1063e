// The engine's configuration: ini files held in memory by file name (GConfig).
//
// Syntax, one line each (white space around lines, keys and values is dropped; sections and keys ignore case):
//   [Section]          starts a section; lines before the first section are ignored
//   ; text             a comment (a line without '=' is ignored too)
//   Key=Value          replaces every value of Key with Value (so the last line or layer wins)
//   +Key=Value         adds Value unless Key already has it (ignoring case): arrays accumulate
//   .Key=Value         adds Value even when it is there already
//   -Key=Value         removes the values of Key equal to Value (ignoring case)
//   !Key=...           removes every value of Key
// A value that starts and ends with '"' loses that pair, and inside it \" \\ \n \r stand for " \ and the
// line breaks; other values are taken as written (control characters included). Values that need it are
// written that way. What a flush could not write back meaning the same, or a caller could not name, is
// skipped on reading, with a warning naming the file and line: a key that starts with one of + - . ! ; [
// after its operation, any text holding half of a surrogate pair (the file is UTF-8), and a section name or
// key holding a NUL character (names are passed as NUL-terminated texts); a section skipped so takes its
// lines with it.
//
// A file is a hierarchy of layers: read-only files (engine base, project defaults) read in order, then the
// writable file named by the file's name, whose values win. Set* change the values in memory and mark the
// file dirty when a value changes; nothing reaches the disk before Flush. Flush writes a dirty file's
// writable layer as the difference between the values and the read-only layers (comments in it are not
// kept), through a temporary file moved over it. While file operations are disabled, Flush writes nothing
// and the file stays dirty. The switch is on or off, as the engine's: a caller that may run inside
// another's disabled section remembers AreFileOperationsDisabled and re-enables only what it disabled.
//
// Get* return false when the key is absent (or, for numbers, when its text does not read whole), leaving
// the output alone. A key with several values reads as its last value in GetString and the typed getters.
// Game thread only: nothing here takes a lock.
#pragma once

#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/Tuple.h"

// The values of one section, in the order they were added; a key may have several.
class FConfigSection
{
public:
	using FPair = TPair<FString, FString>;

	void MultiFind(const FString& Key, TArray<FString>& OutValues) const;
	const FString* FindLast(const FString& Key) const;
	bool Contains(const FString& Key) const { return FindLast(Key) != nullptr; }
	int32 Num() const { return Pairs.Num(); }
	bool IsEmpty() const { return Pairs.IsEmpty(); }

	void Add(const FString& Key, const FString& Value);
	// Replaces every value of Key with Values, where its first value was (at the end when it had none).
	void Set(const FString& Key, const TArray<FString>& Values);
	// False when Key already has Value (ignoring case).
	bool AddUnique(const FString& Key, const FString& Value);
	// Remove every value of Key; RemoveValue only those equal to Value (ignoring case). Both return the count.
	int32 Remove(const FString& Key);
	int32 RemoveValue(const FString& Key, const FString& Value);
	void Empty() { Pairs.Empty(); }

	auto begin() const { return Pairs.begin(); }
	auto end() const { return Pairs.end(); }

private:
	TArray<FPair> Pairs;
};

class FConfigFile
{
public:
	// The writable layer's path, also the file's name in the cache.
	FString Name;
	TArray<FString> ReadOnlyLayers;
	bool Dirty = false;

	// Applies the lines of one layer to the values; Source names the layer in warnings.
	void CombineFromText(const FString& Text, const FString& Source);

	const FConfigSection* FindSection(const FString& Section) const { return Sections.Find(Section); }
	const TMap<FString, FConfigSection>& GetSections() const { return Sections; }

	// Replace every value of Key (none removes the key); Dirty when the values change.
	void SetValues(const FString& Section, const FString& Key, const TArray<FString>& Values);
	bool RemoveKey(const FString& Section, const FString& Key);
	bool EmptySection(const FString& Section);

	// The values without the writable layer: what the read-only layers give.
	void SetReadOnlyValues(const TMap<FString, FConfigSection>& Values) { ReadOnlySections = Values; }
	// The writable layer's text that, read over the read-only layers, gives the current values.
	FString GenerateWritableText() const;
	// Writes the writable layer (making its folder); clears Dirty on success.
	[[nodiscard]] bool Write();

private:
	TMap<FString, FConfigSection> Sections;
	TMap<FString, FConfigSection> ReadOnlySections;
};

class FConfigCacheIni
{
public:
	// Host seam. Creates GConfig (replacing one there was), points the global file names at
	// FPaths::GeneratedConfigDir() + "<Name>.ini" and loads each over its read-only layers
	// FPaths::EngineConfigDir() + "Base<Name>.ini" and FPaths::ProjectConfigDir() + "Default<Name>.ini",
	// for Engine, Game, Input, EditorPerProjectUserSettings, EditorSettings and EditorKeyBindings.
	static void InitializeConfigSystem();
	// Flushes every dirty file when asked (subject to the file-operation switch), then destroys GConfig.
	static void DestroyConfigSystem(bool bFlushDirtyFiles = true);

	// Loads (or reloads, dropping unsaved changes) a file from its layers; a missing layer is empty.
	// False when a layer exists but cannot be read; the file is in the cache either way.
	[[nodiscard]] bool LoadFile(const FString& Filename);
	[[nodiscard]] bool LoadLayeredFile(const FString& Filename, const TArray<FString>& ReadOnlyLayers);
	FConfigFile* Find(const FString& Filename);
	const FConfigFile* Find(const FString& Filename) const;

	// Writes the dirty files (all of them for an empty Filename) unless file operations are disabled. With
	// bRemoveFromCache the files are then dropped from the cache, except those still dirty (not written).
	void Flush(bool bRemoveFromCache, const FString& Filename = FString());

	bool AreFileOperationsDisabled() const { return bFileOperationsDisabled; }
	void DisableFileOperations() { bFileOperationsDisabled = true; }
	void EnableFileOperations() { bFileOperationsDisabled = false; }

	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename) const;
	// int32: decimal or "0x" hexadecimal; float and double as LexTryParseString (also "nan", "inf");
	// bool as FString::ToBool ("true"/"yes"/"on", "false"/"no"/"off", else the integer's value).
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename) const;
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename) const;
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename) const;
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename) const;
	// Replaces Out with every value of Key; returns their count.
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Out, const FString& Filename) const;
	// Replaces Result with the section's values as "Key=Value" texts (or pairs), in order.
	bool GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename) const;
	bool GetSection(const TCHAR* Section, TArray<TPair<FString, FString>>& Result, const FString& Filename) const;
	bool GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames) const;
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename) const;

	// A file not in the cache is loaded first (LoadFile). A section or key that could not be read back
	// (empty, white space at an end, a line break, half of a surrogate pair; for keys also '=' or a leading
	// + - . ! ; [), or a value holding half of a surrogate pair, is refused with a warning in the log.
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	// The shortest text that reads back as the same number; "nan", "inf", "-inf" for the others.
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);
	// "True" or "False".
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	// Replaces every value of Key with the list (an empty list removes the key).
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values, const FString& Filename);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	// Removes every key of the section; the section stays, empty.
	bool EmptySection(const TCHAR* Section, const FString& Filename);

private:
	const FString* FindValue(const TCHAR* Section, const TCHAR* Key, const FString& Filename) const;
	FConfigFile* FindOrLoad(const FString& Filename);

	TMap<FString, FConfigFile> Files;
	bool bFileOperationsDisabled = false;
};

// Null until the host calls FConfigCacheIni::InitializeConfigSystem.
extern FConfigCacheIni* GConfig;

// The configuration files' names (paths of their writable layers), set by InitializeConfigSystem.
extern FString GEngineIni;
extern FString GGameIni;
extern FString GInputIni;
extern FString GEditorPerProjectIni;
extern FString GEditorSettingsIni;
extern FString GEditorKeyBindingsIni;

namespace QelConfig
{
	// A standard configuration file: the base name its layers are named after ("Engine": BaseEngine.ini,
	// DefaultEngine.ini and the writable Engine.ini) and the global that holds its name.
	struct FStandardFile
	{
		const TCHAR* BaseName;
		FString* Filename;
	};

	// Engine, Game, Input, EditorPerProjectUserSettings, EditorSettings and EditorKeyBindings.
	const TArray<FStandardFile>& StandardFiles();
}
