/*
 * Keeps ini files in memory as ordered key and value pairs and writes back what differs from their
 * read-only layers. Loading parses the layers in order, takes a snapshot of the result and then
 * parses the file itself on top. Getters read the merged sections; setters change them and mark
 * the file dirty, and a flush saves the difference through a temporary file. Parser, setters and
 * writer share one rule, that written text must read back as the same values, so a change to one
 * of them usually needs a change to the others.
 */
#include "Misc/ConfigCacheIni.h"

#include "HAL/FileManager.h"
#include "Logging/LogMacros.h"
#include "Misc/Char.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "NumberScan.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogConfig, Log, All);

// Does not own the cache: it points at the instance held by GlobalConfig() and is null before
// initialization and after destruction.
FConfigCacheIni* GConfig = nullptr;
// These paths are the keys of the standard files in the cache. They are filled and emptied through
// the pointers in StandardFiles().
FString GEngineIni;
FString GGameIni;
FString GInputIni;
FString GEditorPerProjectIni;
FString GEditorSettingsIni;
FString GEditorKeyBindingsIni;

namespace
{
	std::unique_ptr<FConfigCacheIni>& GlobalConfig()
	{
		static std::unique_ptr<FConfigCacheIni> Instance;
		return Instance;
	}

	// Order and letter case both count, so changing "abc" to "ABC" is still a change that gets
	// written.
	bool SameValues(const TArray<FString>& A, const TArray<FString>& B)
	{
		if (A.Num() != B.Num())
		{
			return false;
		}
		for (int32 I = 0; I < A.Num(); ++I)
		{
			if (!A[I].Equals(B[I], ESearchCase::CaseSensitive))
			{
				return false;
			}
		}
		return true;
	}

	// Uses the same comparison as FConfigSection::AddUnique, which lets the writer foresee when a
	// "+" line would be dropped on reading.
	bool ContainsIgnoringCase(const TArray<FString>& Values, const FString& Value)
	{
		return Values.ContainsByPredicate([&Value](const FString& Item) { return Item.Equals(Value, ESearchCase::IgnoreCase); });
	}

	// Reverses EncodeValue. Text without a quote at both ends is returned as it stands,
	// backslashes included, so an unquoted C:\new does not gain a line break.
	FString Unquote(std::u16string_view Value)
	{
		if (Value.size() < 2 || Value.front() != u'"' || Value.back() != u'"')
		{
			return FString(Value);
		}
		Value = Value.substr(1, Value.size() - 2);
		FString Result;
		Result.Reserve(static_cast<int32>(Value.size()));
		for (size_t I = 0; I < Value.size(); ++I)
		{
			if (Value[I] == u'\\' && I + 1 < Value.size())
			{
				const TCHAR Next = Value[I + 1];
				// Zero means no known escape: the backslash is then kept as an ordinary character,
				// so a quoted a\tb stays a\tb.
				const TCHAR Escaped = Next == u'n' ? u'\n' : Next == u'r' ? u'\r' : (Next == u'"' || Next == u'\\') ? Next : 0;
				if (Escaped)
				{
					Result.AppendChar(Escaped);
					++I;
					continue;
				}
			}
			Result.AppendChar(Value[I]);
		}
		return Result;
	}

	FString EncodeValue(const FString& Value)
	{
		// Quotes are added where the parser would alter the bare text: it trims outer whitespace,
		// ends a line at CR or LF and strips an outer pair of quotes. The empty check comes first
		// because the others index into the value.
		const bool bNeedsQuotes = !Value.IsEmpty()
			&& (FChar::IsWhitespace(Value[0]) || FChar::IsWhitespace(Value[Value.Len() - 1]) || Value[0] == u'"'
				|| Value.Contains(TEXT("\n")) || Value.Contains(TEXT("\r")));
		if (!bNeedsQuotes)
		{
			return Value;
		}
		FString Result(TEXT("\""));
		for (const TCHAR C : Value)
		{
			switch (C)
			{
			case u'"': Result += TEXT("\\\""); break;
			case u'\\': Result += TEXT("\\\\"); break;
			case u'\n': Result += TEXT("\\n"); break;
			case u'\r': Result += TEXT("\\r"); break;
			default: Result.AppendChar(C); break;
			}
		}
		Result.AppendChar(u'"');
		return Result;
	}

	// The file is UTF-8, which has no form for half of a surrogate pair.
	bool HasLoneSurrogate(std::u16string_view Text)
	{
		for (size_t I = 0; I < Text.size(); ++I)
		{
			const TCHAR C = Text[I];
			// A high unit followed by a low one is a whole character, so both are stepped over.
			// Otherwise the low one would be reported as lone on the next turn.
			if (C >= 0xD800 && C <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF)
			{
				++I;
			}
			else if (C >= 0xD800 && C <= 0xDFFF)
			{
				return true;
			}
		}
		return false;
	}

	// Callers pass section names and keys as NUL-terminated texts: a name holding a NUL would reach another.
	bool HoldsNul(std::u16string_view Name)
	{
		return Name.find(u'\0') != std::u16string_view::npos;
	}

	// A key line starting with one of these reads as an operation or a comment or a section.
	bool StartsLikeAnOperation(std::u16string_view Key)
	{
		return !Key.empty() && std::u16string_view(u"+-.!;[").find(Key.front()) != std::u16string_view::npos;
	}

	// Accepts a name that CombineFromText would read back unchanged. The parser trims names and
	// splits keys at the first '=', so "a=b" passes as a section name but not as a key.
	bool IsReadableName(const TCHAR* Name, bool bKey)
	{
		if (!Name || !*Name)
		{
			return false;
		}
		const std::u16string_view View(Name);
		if (FChar::IsWhitespace(View.front()) || FChar::IsWhitespace(View.back()) || View.find_first_of(u"\r\n") != std::u16string_view::npos || HasLoneSurrogate(View))
		{
			return false;
		}
		return !bKey || (View.find(u'=') == std::u16string_view::npos && !StartsLikeAnOperation(View));
	}

	// Without a precision, to_chars gives the fewest digits that read back to the same T. Keeping
	// float as its own instantiation matters: 0.1f gives "0.1", while widened to double it would
	// give 0.10000000149011612.
	template <typename T>
	FString ShortestText(T Value)
	{
		// Spelled out here so that the sign bit of a NaN does not reach the text.
		if (std::isnan(Value))
		{
			return FString(TEXT("nan"));
		}
		if (std::isinf(Value))
		{
			return FString(Value < 0 ? TEXT("-inf") : TEXT("inf"));
		}
		// The shortest form of a double takes about 24 characters at most, so the conversion
		// cannot run out of room.
		char Buffer[64];
		const auto Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
		return FString::FromUtf8(std::string_view(Buffer, static_cast<size_t>(Result.ptr - Buffer)));
	}
}

// Appends in stored order without clearing OutValues, so callers that want just this key's values
// pass an empty array.
void FConfigSection::MultiFind(const FString& Key, TArray<FString>& OutValues) const
{
	for (const FPair& Pair : Pairs)
	{
		if (Pair.Key == Key)
		{
			OutValues.Add(Pair.Value);
		}
	}
}

// Where a key repeats, the last pair wins: a=1 followed by a=2 gives "2". The pointer leads into
// Pairs and lasts only until the section changes.
const FString* FConfigSection::FindLast(const FString& Key) const
{
	for (int32 I = Pairs.Num() - 1; I >= 0; --I)
	{
		if (Pairs[I].Key == Key)
		{
			return &Pairs[I].Value;
		}
	}
	return nullptr;
}

void FConfigSection::Add(const FString& Key, const FString& Value)
{
	Pairs.Add(FPair(Key, Value));
}

// Values compare without regard to case, so adding "ABC" beside "abc" under the same key changes
// nothing and returns false.
bool FConfigSection::AddUnique(const FString& Key, const FString& Value)
{
	if (Pairs.ContainsByPredicate([&](const FPair& Pair) { return Pair.Key == Key && Pair.Value.Equals(Value, ESearchCase::IgnoreCase); }))
	{
		return false;
	}
	Add(Key, Value);
	return true;
}

// Replaces all values of a key at the place of its first pair. With a=1, b=2, a=3, setting a to 7
// and 8 gives a=7, a=8, b=2. An empty list just removes the key.
void FConfigSection::Set(const FString& Key, const TArray<FString>& Values)
{
	int32 At = Pairs.IndexOfByPredicate([&Key](const FPair& Pair) { return Pair.Key == Key; });
	// Copied before Remove destroys the stored pair, so the key keeps the spelling it had first.
	const FString StoredKey = At == INDEX_NONE ? Key : Pairs[At].Key;
	Remove(Key);
	// Pairs before the first match are not removed, so At still marks the same place. A new key
	// goes to the end.
	if (At == INDEX_NONE || At > Pairs.Num())
	{
		At = Pairs.Num();
	}
	for (const FString& Value : Values)
	{
		Pairs.Insert(FPair(StoredKey, Value), At++);
	}
}

int32 FConfigSection::Remove(const FString& Key)
{
	return Pairs.RemoveAll([&Key](const FPair& Pair) { return Pair.Key == Key; });
}

int32 FConfigSection::RemoveValue(const FString& Key, const FString& Value)
{
	return Pairs.RemoveAll([&](const FPair& Pair) { return Pair.Key == Key && Pair.Value.Equals(Value, ESearchCase::IgnoreCase); });
}

// Applies the text on top of what Sections already holds, so calling it once per layer merges
// them, later ones winning. It leaves Dirty alone; that is up to the caller.
void FConfigFile::CombineFromText(const FString& Text, const FString& Source)
{
	const std::u16string_view All = Text.View();
	FConfigSection* Current = nullptr;
	size_t LineStart = 0;
	int32 LineNumber = 0;
	// What could not be written back meaning the same is not taken: a flush would change or lose it. Nor is
	// a name callers could not look up: asking for it would give them another section's or key's values.
	const TCHAR* const NotWritable = TEXT("could not be written back as it reads");
	const TCHAR* const NotNameable = TEXT("holds a NUL character and could not be looked up by its name");
	const auto Skip = [&Source, &LineNumber](const TCHAR* What, const TCHAR* Why)
	{
		UE_LOG(LogConfig, Warning, TEXT("%s, line %d: skipped, its %s %s."), *Source, LineNumber, What, Why);
	};
	// The end position itself is allowed, so a last line without a line break is still read.
	// Stepping to LineEnd + 1 then passes the size and ends the loop.
	while (LineStart <= All.size())
	{
		size_t LineEnd = All.find_first_of(u"\r\n", LineStart);
		if (LineEnd == std::u16string_view::npos)
		{
			LineEnd = All.size();
		}
		const std::u16string_view Line = QelNumberScan::TrimWhitespace(All.substr(LineStart, LineEnd - LineStart));
		LineStart = LineEnd + 1;
		++LineNumber;
		if (Line.empty() || Line.front() == u';')
		{
			continue;
		}
		if (Line.front() == u'[' && Line.back() == u']' && Line.size() >= 2)
		{
			const std::u16string_view SectionName = QelNumberScan::TrimWhitespace(Line.substr(1, Line.size() - 2));
			if (HasLoneSurrogate(SectionName) || HoldsNul(SectionName))
			{
				// The section's lines go with it, rather than into the section before.
				Skip(TEXT("section name"), HoldsNul(SectionName) ? NotNameable : NotWritable);
				Current = nullptr;
				continue;
			}
			// A header that appears again, in this text or in a later layer, continues the section
			// it named before.
			Current = &Sections.FindOrAdd(FString(SectionName));
			continue;
		}
		const size_t Equals = Line.find(u'=');
		// Without a current section the line is dropped, which covers lines before the first
		// header and those under a refused one.
		if (!Current || Equals == std::u16string_view::npos)
		{
			continue;
		}
		// Only the first '=' splits the line: "a=b=c" is key "a" with value "b=c".
		std::u16string_view Key = QelNumberScan::TrimWhitespace(Line.substr(0, Equals));
		TCHAR Operation = 0;
		if (!Key.empty() && std::u16string_view(u"+-.!").find(Key.front()) != std::u16string_view::npos)
		{
			Operation = Key.front();
			Key = QelNumberScan::TrimWhitespace(Key.substr(1));
		}
		if (Key.empty())
		{
			continue;
		}
		// ".+Key" would be written back as "+Key", another key.
		if (StartsLikeAnOperation(Key) || HasLoneSurrogate(Key) || HoldsNul(Key))
		{
			Skip(TEXT("key"), HoldsNul(Key) ? NotNameable : NotWritable);
			continue;
		}
		const FString KeyText(Key);
		// Trimming comes before unquoting, so spaces inside the quotes survive: k = " x " gives
		// the value " x ".
		const FString Value = Unquote(QelNumberScan::TrimWhitespace(Line.substr(Equals + 1)));
		if (HasLoneSurrogate(Value.View()))
		{
			Skip(TEXT("value"), NotWritable);
			continue;
		}
		// A plain key replaces all values it inherited with one. '!' ignores the text after '=',
		// and both '-' and '!' do nothing for a key that is absent.
		switch (Operation)
		{
		case u'+': Current->AddUnique(KeyText, Value); break;
		case u'.': Current->Add(KeyText, Value); break;
		case u'-': Current->RemoveValue(KeyText, Value); break;
		case u'!': Current->Remove(KeyText); break;
		default: Current->Set(KeyText, TArray<FString>{ Value }); break;
		}
	}
}

// Setting the values a key already has neither marks the file dirty nor creates the section. An
// empty list for an absent key counts as such a case.
void FConfigFile::SetValues(const FString& Section, const FString& Key, const TArray<FString>& Values)
{
	FConfigSection* Existing = Sections.Find(Section);
	TArray<FString> Current;
	if (Existing)
	{
		Existing->MultiFind(Key, Current);
	}
	if (SameValues(Current, Values))
	{
		return;
	}
	FConfigSection& Target = Existing ? *Existing : Sections.Add(Section, FConfigSection());
	Target.Set(Key, Values);
	Dirty = true;
}

// A removed key that a read-only layer supplies is not forgotten by the snapshot, so the writer
// emits a clearing line for it and it stays removed after a reload.
bool FConfigFile::RemoveKey(const FString& Section, const FString& Key)
{
	FConfigSection* Existing = Sections.Find(Section);
	if (!Existing || Existing->Remove(Key) == 0)
	{
		return false;
	}
	Dirty = true;
	return true;
}

// The section stays in the map without pairs, and an already empty one still returns true. Keys
// from the read-only layers are later written as clearing lines.
bool FConfigFile::EmptySection(const FString& Section)
{
	FConfigSection* Existing = Sections.Find(Section);
	if (!Existing)
	{
		return false;
	}
	if (!Existing->IsEmpty())
	{
		Existing->Empty();
		Dirty = true;
	}
	return true;
}

// Builds the text that, read over the same layers, gives the present values. If a key inherits [a]
// and now holds [a, b], the output is "+K=b"; if it inherits [a, b] and now holds [b, c], it is
// "!K=ClearArray", "+K=b", "+K=c". No difference at all gives an empty text.
FString FConfigFile::GenerateWritableText() const
{
	TArray<FString> SectionNames;
	for (const auto& Pair : Sections) { SectionNames.AddUnique(Pair.Key); }
	// Sections known only to the snapshot are visited too, since their missing keys must be
	// written as removals.
	for (const auto& Pair : ReadOnlySections) { SectionNames.AddUnique(Pair.Key); }

	FString Text;
	for (const FString& SectionName : SectionNames)
	{
		const FConfigSection* Now = Sections.Find(SectionName);
		const FConfigSection* Before = ReadOnlySections.Find(SectionName);
		TArray<FString> Keys;
		if (Now) { for (const auto& Pair : *Now) { Keys.AddUnique(Pair.Key); } }
		if (Before) { for (const auto& Pair : *Before) { Keys.AddUnique(Pair.Key); } }

		TArray<FString> Lines;
		for (const FString& Key : Keys)
		{
			TArray<FString> Values;
			TArray<FString> Inherited;
			if (Now) { Now->MultiFind(Key, Values); }
			if (Before) { Before->MultiFind(Key, Inherited); }
			// Left out of the file, so that a later change in a read-only layer reaches the user.
			if (SameValues(Values, Inherited))
			{
				continue;
			}
			if (Values.IsEmpty())
			{
				Lines.Add(TEXT("!") + Key + TEXT("=ClearArray"));
				continue;
			}
			// A plain assignment replaces whatever was inherited when it is read, so no clearing
			// line is needed before it.
			if (Values.Num() == 1)
			{
				Lines.Add(Key + TEXT("=") + EncodeValue(Values[0]));
				continue;
			}
			// Values that only add to the inherited ones are written as additions, so that later changes of the
			// read-only layers still show through.
			bool bAppends = Values.Num() > Inherited.Num();
			// The inherited values must be an exact prefix of the present ones. A changed order or
			// letter case forces a full rewrite of the key.
			for (int32 I = 0; bAppends && I < Inherited.Num(); ++I)
			{
				bAppends = Values[I].Equals(Inherited[I], ESearchCase::CaseSensitive);
			}
			int32 First = Inherited.Num();
			if (!bAppends)
			{
				if (!Inherited.IsEmpty())
				{
					Lines.Add(TEXT("!") + Key + TEXT("=ClearArray"));
				}
				First = 0;
			}
			// Tracks what the reader will hold for this key at each line. A "+" line is ignored
			// when the value is there already, so repeats need ".": the values [a, A] become
			// "+K=a" and ".K=A".
			TArray<FString> Simulated;
			for (int32 I = 0; I < First; ++I) { Simulated.Add(Values[I]); }
			for (int32 I = First; I < Values.Num(); ++I)
			{
				const TCHAR* Prefix = ContainsIgnoringCase(Simulated, Values[I]) ? TEXT(".") : TEXT("+");
				Lines.Add(Prefix + Key + TEXT("=") + EncodeValue(Values[I]));
				Simulated.Add(Values[I]);
			}
		}
		if (Lines.IsEmpty())
		{
			continue;
		}
		if (!Text.IsEmpty())
		{
			Text.AppendChar(u'\n');
		}
		Text += TEXT("[") + SectionName + TEXT("]\n");
		for (const FString& Line : Lines)
		{
			Text += Line;
			Text.AppendChar(u'\n');
		}
	}
	return Text;
}

// Saves to a temporary file in the same folder and then moves it over Name, so a failed save does
// not touch the existing file. Any failure leaves Dirty set, and the next flush tries again.
bool FConfigFile::Write()
{
	if (Name.IsEmpty())
	{
		return false;
	}
	IFileManager& FileManager = IFileManager::Get();
	const FString Folder = FPaths::GetPath(Name);
	if (!Folder.IsEmpty() && !FileManager.MakeDirectory(*Folder, true))
	{
		return false;
	}
	// Apart from other processes' and threads' writes of the same file. The process id at one width: writing
	// then does the same work whatever the id, which a repeated fuzz run relies on.
	static std::atomic<uint32> TemporaryCounter{0};
	// For "Game.ini", process 1234 and counter 0 this is "Game.ini.0000001234-0.tmp".
	const FString Temporary = Name + FString::Printf(TEXT(".%010d-%u.tmp"), static_cast<int32>(::getpid()), TemporaryCounter.fetch_add(1));
	if (!FFileHelper::SaveStringToFile(GenerateWritableText(), *Temporary, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM)
		|| !FileManager.Move(*Name, *Temporary, true, false))
	{
		(void)FileManager.Delete(*Temporary, false, true);
		return false;
	}
	Dirty = false;
	return true;
}

// Each row ties a base name to the global that receives its path. Startup and shutdown both loop
// over this table, so a new standard file needs one row here.
const TArray<QelConfig::FStandardFile>& QelConfig::StandardFiles()
{
	static const TArray<FStandardFile> Files = {
		{ TEXT("Engine"), &GEngineIni },
		{ TEXT("Game"), &GGameIni },
		{ TEXT("Input"), &GInputIni },
		{ TEXT("EditorPerProjectUserSettings"), &GEditorPerProjectIni },
		{ TEXT("EditorSettings"), &GEditorSettingsIni },
		{ TEXT("EditorKeyBindings"), &GEditorKeyBindingsIni },
	};
	return Files;
}

// Each file merges three sources, later ones winning: for "Game" these are BaseGame.ini,
// DefaultGame.ini and the generated Game.ini. A second call replaces the whole cache, so pointers
// into the old one die.
void FConfigCacheIni::InitializeConfigSystem()
{
	GlobalConfig() = std::make_unique<FConfigCacheIni>();
	GConfig = GlobalConfig().get();
	for (const QelConfig::FStandardFile& File : QelConfig::StandardFiles())
	{
		*File.Filename = FPaths::GeneratedConfigDir() + File.BaseName + TEXT(".ini");
		const TArray<FString> Layers = {
			FPaths::EngineConfigDir() + TEXT("Base") + File.BaseName + TEXT(".ini"),
			FPaths::ProjectConfigDir() + TEXT("Default") + File.BaseName + TEXT(".ini"),
		};
		if (!GConfig->LoadLayeredFile(*File.Filename, Layers))
		{
			UE_LOG(LogConfig, Warning, TEXT("Could not read every layer of the configuration file %s."), **File.Filename);
		}
	}
}

void FConfigCacheIni::DestroyConfigSystem(bool bFlushDirtyFiles)
{
	if (GConfig && bFlushDirtyFiles)
	{
		// Must come before the reset below, which drops changes that are still only in memory.
		GConfig->Flush(false);
	}
	GlobalConfig().reset();
	GConfig = nullptr;
	for (const QelConfig::FStandardFile& File : QelConfig::StandardFiles())
	{
		File.Filename->Empty();
	}
}

// With no read-only layers the snapshot is empty, so a later write puts every value into the file.
bool FConfigCacheIni::LoadFile(const FString& Filename)
{
	return LoadLayeredFile(Filename, TArray<FString>());
}

// Missing files are normal and do not count as failure; false means an empty name or a file that
// exists but could not be read. In the second case the file is still cached with what was read.
bool FConfigCacheIni::LoadLayeredFile(const FString& Filename, const TArray<FString>& ReadOnlyLayers)
{
	if (Filename.IsEmpty())
	{
		return false;
	}
	bool bAllRead = true;
	const auto ReadLayer = [&bAllRead](FConfigFile& File, const FString& Path)
	{
		if (!IFileManager::Get().FileExists(*Path))
		{
			return;
		}
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *Path))
		{
			bAllRead = false;
			return;
		}
		File.CombineFromText(Text, Path);
	};
	FConfigFile File;
	File.Name = Filename;
	File.ReadOnlyLayers = ReadOnlyLayers;
	for (const FString& Layer : ReadOnlyLayers)
	{
		ReadLayer(File, Layer);
	}
	// Must sit between the layers and the file's own text. Taken later, the user's values would
	// count as inherited and be left out of the next write.
	File.SetReadOnlyValues(File.GetSections());
	ReadLayer(File, Filename);
	File.Dirty = false;
	Files.Add(Filename, std::move(File));
	return bAllRead;
}

FConfigFile* FConfigCacheIni::Find(const FString& Filename)
{
	return Files.Find(Filename);
}

const FConfigFile* FConfigCacheIni::Find(const FString& Filename) const
{
	return Files.Find(Filename);
}

// An empty Filename selects every cached file. A file whose write failed or was disabled stays
// dirty, and so stays cached even when removal is asked for.
void FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	// Removal waits until the loop is over, because removing entries from Files during the walk
	// would disturb it.
	TArray<FString> Written;
	for (auto& Pair : Files)
	{
		if (!Filename.IsEmpty() && !(Pair.Key == Filename))
		{
			continue;
		}
		FConfigFile& File = Pair.Value;
		if (File.Dirty && !AreFileOperationsDisabled() && !File.Write())
		{
			UE_LOG(LogConfig, Warning, TEXT("Could not write the configuration file %s; its changes stay in memory."), *File.Name);
		}
		// Files that had nothing to write count as well, so they can leave the cache too.
		if (!File.Dirty)
		{
			Written.Add(Pair.Key);
		}
	}
	if (bRemoveFromCache)
	{
		for (const FString& Key : Written)
		{
			Files.Remove(Key);
		}
	}
}

// Looks only in the cache and does not load a file. The result points into the stored section, so
// copy it before changing anything.
const FString* FConfigCacheIni::FindValue(const TCHAR* Section, const TCHAR* Key, const FString& Filename) const
{
	const FConfigFile* File = Find(Filename);
	if (!File || !Section || !Key)
	{
		return nullptr;
	}
	const FConfigSection* Found = File->FindSection(FString(Section));
	return Found ? Found->FindLast(FString(Key)) : nullptr;
}

// A file that does not exist yet is cached empty, which is how a setter can start a new one.
FConfigFile* FConfigCacheIni::FindOrLoad(const FString& Filename)
{
	if (FConfigFile* File = Find(Filename))
	{
		return File;
	}
	if (!LoadFile(Filename))
	{
		UE_LOG(LogConfig, Warning, TEXT("Could not read the configuration file %s."), *Filename);
	}
	return Find(Filename);
}

// Value is left alone when nothing is found, so a caller can put its default there first.
bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename) const
{
	const FString* Found = FindValue(Section, Key, Filename);
	if (!Found)
	{
		return false;
	}
	Value = *Found;
	return true;
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename) const
{
	const FString* Found = FindValue(Section, Key, Filename);
	int64 Parsed = 0;
	// The int32 limits are handed to the parser, so the narrowing cast below cannot lose anything.
	if (!Found || !QelNumberScan::ParseWholeSigned(Found->View(), true, true, std::numeric_limits<int32>::min(), MAX_int32, Parsed))
	{
		return false;
	}
	Value = static_cast<int32>(Parsed);
	return true;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename) const
{
	const FString* Found = FindValue(Section, Key, Filename);
	return Found && QelNumberScan::ParseWholeFloat(Found->View(), true, Value);
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename) const
{
	const FString* Found = FindValue(Section, Key, Filename);
	return Found && QelNumberScan::ParseWholeDouble(Found->View(), true, Value);
}

// Any stored text counts as success, with ToBool deciding its meaning. Unlike the numeric getters
// there is no failure for malformed text.
bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename) const
{
	const FString* Found = FindValue(Section, Key, Filename);
	if (!Found)
	{
		return false;
	}
	Value = Found->ToBool();
	return true;
}

// Out is emptied first, so a missing file, section or key gives an empty array and 0 instead of
// old contents.
int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Out, const FString& Filename) const
{
	Out.Reset();
	const FConfigFile* File = Find(Filename);
	const FConfigSection* Found = File && Section && Key ? File->FindSection(FString(Section)) : nullptr;
	if (Found)
	{
		Found->MultiFind(FString(Key), Out);
	}
	return Out.Num();
}

// Joins keys to their decoded values without the quotes or escapes of the file, so the lines are
// for reading, not for writing back.
bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename) const
{
	TArray<TPair<FString, FString>> Pairs;
	if (!GetSection(Section, Pairs, Filename))
	{
		return false;
	}
	Result.Reset();
	for (const auto& Pair : Pairs)
	{
		Result.Add(Pair.Key + TEXT("=") + Pair.Value);
	}
	return true;
}

// Copies the pairs in stored order with repeated keys kept. Result is cleared only once the
// section is found.
bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<TPair<FString, FString>>& Result, const FString& Filename) const
{
	const FConfigFile* File = Find(Filename);
	const FConfigSection* Found = File && Section ? File->FindSection(FString(Section)) : nullptr;
	if (!Found)
	{
		return false;
	}
	Result.Reset();
	for (const auto& Pair : *Found)
	{
		Result.Add(Pair);
	}
	return true;
}

bool FConfigCacheIni::GetSectionNames(const FString& Filename, TArray<FString>& OutSectionNames) const
{
	const FConfigFile* File = Find(Filename);
	if (!File)
	{
		return false;
	}
	OutSectionNames.Reset();
	for (const auto& Pair : File->GetSections())
	{
		OutSectionNames.Add(Pair.Key);
	}
	return true;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename) const
{
	const FConfigFile* File = Find(Filename);
	return File && Section && File->FindSection(FString(Section)) != nullptr;
}

// Passes through SetArray with one value, so it replaces every value the key had.
void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	SetArray(Section, Key, TArray<FString>{ FString(Value) }, Filename);
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	SetString(Section, Key, *FString::FromInt(Value), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	SetString(Section, Key, *ShortestText(Value), Filename);
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	SetString(Section, Key, *ShortestText(Value), Filename);
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

// The typed setters all end here, so these checks cover them too. They run before FindOrLoad, so a
// refused call does not load or create a cached file.
void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values, const FString& Filename)
{
	if (!IsReadableName(Section, false) || !IsReadableName(Key, true))
	{
		UE_LOG(LogConfig, Warning, TEXT("Refused to set [%s] %s in %s: the name could not be read back from the file."),
			Section ? Section : TEXT(""), Key ? Key : TEXT(""), *Filename);
		return;
	}
	if (Values.ContainsByPredicate([](const FString& Value) { return HasLoneSurrogate(Value.View()); }))
	{
		UE_LOG(LogConfig, Warning, TEXT("Refused to set [%s] %s in %s: a value could not be written to the file."), Section, Key, *Filename);
		return;
	}
	if (FConfigFile* File = FindOrLoad(Filename))
	{
		File->SetValues(FString(Section), FString(Key), Values);
	}
}

// Works on cached files only: unlike SetArray it does not load one, and returns false for it.
bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FConfigFile* File = Find(Filename);
	return File && Section && Key && File->RemoveKey(FString(Section), FString(Key));
}

bool FConfigCacheIni::EmptySection(const TCHAR* Section, const FString& Filename)
{
	FConfigFile* File = Find(Filename);
	return File && Section && File->EmptySection(FString(Section));
}
