// What a catalogue (Qel_ConsoleCatalogue.h) keeps of each console object from one build to the next. A real
// game has thousands of objects, and what an object's name means costs lookups by name: whether the project
// registered it and its hash, which stand while the object keeps its name and kind, and whether the registry
// registered it or declares it, asked again whenever the registry's revision changes
// (QelConsole::DefinitionsRevision). Beside them, the object's help and a numeric variable's value as the
// last build read them, compared with the object's own at every build: a row's version changes whenever
// anything it holds does, so that an entry written from a row at one version is known to be what that row
// would write again. Game thread only.
#pragma once

#include "CoreMinimal.h"
#include "Qel_ConsoleTypes.h"

#include <string>
#include <string_view>

class IConsoleObject;
class UQel_ConsoleRegistry;

// What a console object is, as far as its entry tells: a command, or a variable by the kind of its value.
enum class EQel_ConsoleObjectKind : uint8
{
	Other,
	Command,
	Bool,
	Int,
	Float,
	String,
};

struct FQel_ConsoleObjectRow
{
	IConsoleObject* Object = nullptr;
	// Never 0, and never the same for two states of any rows of one FQel_ConsoleObjectRows.
	uint64 Version = 0;
	// Where the object's name and help are in the rows' text.
	int32 NameStart = 0;
	int32 NameLength = 0;
	int32 HelpStart = 0;
	int32 HelpLength = 0;
	// QelConsole::CatalogueNameHash of the name.
	uint32 Hash = 0;
	// A bool, int32 or float variable's value as text, and the bits it was read from.
	FString Value;
	TOptional<uint32> ValueBits;
	EQel_ConsoleObjectKind Kind = EQel_ConsoleObjectKind::Other;
	EQel_ConsoleOrigin Origin = EQel_ConsoleOrigin::Unreal;
	// The registry registered the name itself: not listed from the console manager.
	bool bOwned = false;
	// A declaration merges into the entry, which is then described in full like any declared name; its
	// help and value are not kept.
	bool bDeclared = false;
	// The registry's revision that bOwned and bDeclared were read under.
	uint64 Revision = 0;
	// The last build that visited the object.
	uint32 Build = 0;
};

class FQel_ConsoleObjectRows
{
public:
	// Starts a build under the registry's revision. Rows of objects that the last build did not visit are
	// dropped once they outweigh the rest.
	void Begin(uint64 DefinitionsRevision);

	// The object's row, up to date: Name is the object's name as the console manager lists it, Registry
	// the current one (or none).
	const FQel_ConsoleObjectRow& Visit(const TCHAR* Name, IConsoleObject* Object, const UQel_ConsoleRegistry* Registry);

	std::u16string_view NameOf(const FQel_ConsoleObjectRow& Row) const { return View(Row.NameStart, Row.NameLength); }
	std::u16string_view HelpOf(const FQel_ConsoleObjectRow& Row) const { return View(Row.HelpStart, Row.HelpLength); }

private:
	std::u16string_view View(int32 Start, int32 Length) const { return std::u16string_view(Text.data() + Start, static_cast<size_t>(Length)); }
	void Make(FQel_ConsoleObjectRow& Row, const TCHAR* Name, IConsoleObject* Object, EQel_ConsoleObjectKind Kind);
	// What the registry says of the name.
	void ReadRegistry(FQel_ConsoleObjectRow& Row, const FString& Name, const UQel_ConsoleRegistry* Registry);
	// Reads the object's help and value into the row.
	void Refresh(FQel_ConsoleObjectRow& Row);
	// Where a copy of Kept now starts in Text.
	int32 Keep(std::u16string_view Kept);
	// Keeps only the rows the last build visited, and their texts.
	void Prune();

	uint64 Revision = 0;
	uint64 LastVersion = 0;
	uint32 Build = 0;
	TArray<FQel_ConsoleObjectRow> Rows;
	TMap<const IConsoleObject*, int32> ByObject;
	// Every row's name and help, one after another; a text replaced stays until the rows are pruned.
	std::u16string Text;
	// The rows the last build visited, and the length of their texts.
	int32 Visited = 0;
	int64 VisitedText = 0;
	// Where the next visit is expected: the console manager visits its objects in the same order each time.
	int32 Cursor = 0;
};

namespace QelConsole
{
	// Folds case as FChar does, with the ASCII range inline: names are hashed several times per entry.
	uint32 CatalogueNameHash(std::u16string_view Name);
}
