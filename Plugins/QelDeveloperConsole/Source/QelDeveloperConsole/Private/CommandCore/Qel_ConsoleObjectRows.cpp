/*
 * Keeps a cached row for each console object and brings it up to date as a build visits it, giving
 * the row a new Version when its content changes. A build calls Begin once and then Visit per
 * object. Names and helps are stored as offsets into one shared string, Text, where replaced text
 * stays until Prune copies out what the last build used.
 */
#include "Qel_ConsoleObjectRows.h"

#include "HAL/IConsoleManager.h"
#include "Qel_ConsoleOrigin.h"
#include "Qel_ConsoleSchema.h"

#include <bit>

namespace
{
	// Live is Kept (Length code units, none of them zero), and ends there. Live is read no further than it
	// agrees with Kept, so never past its end.
	bool SameText(const TCHAR* Live, std::u16string_view Kept)
	{
		const int32 Length = static_cast<int32>(Kept.size());
		// Four at a time, since every build compares the help of every console object; the comparisons run
		// in order, so that each read follows a code unit known not to end the text.
		int32 Index = 0;
		for (; Index + 4 <= Length; Index += 4)
		{
			if (Live[Index] != Kept[Index] || Live[Index + 1] != Kept[Index + 1] || Live[Index + 2] != Kept[Index + 2] || Live[Index + 3] != Kept[Index + 3])
			{
				return false;
			}
		}
		for (; Index < Length; ++Index)
		{
			if (Live[Index] != Kept[Index])
			{
				return false;
			}
		}
		// The loops prove only a common prefix: a live "abcde" passes them against a kept "abcd"
		// and is rejected here.
		return Live[Length] == 0;
	}

	EQel_ConsoleObjectKind KindOf(IConsoleObject* Object)
	{
		if (const IConsoleVariable* Variable = Object->AsVariable())
		{
			return Variable->IsVariableBool() ? EQel_ConsoleObjectKind::Bool
				: Variable->IsVariableInt()   ? EQel_ConsoleObjectKind::Int
				: Variable->IsVariableFloat() ? EQel_ConsoleObjectKind::Float
											  : EQel_ConsoleObjectKind::String;
		}
		return Object->AsCommand() ? EQel_ConsoleObjectKind::Command : EQel_ConsoleObjectKind::Other;
	}

	// The value of a bool, int32 or float variable as bits, from which its text follows.
	TOptional<uint32> ValueBits(IConsoleObject* Object, EQel_ConsoleObjectKind Kind)
	{
		// Null for commands and other objects; their kinds reach the default case, which does not
		// touch it.
		const IConsoleVariable* Variable = Object->AsVariable();
		switch (Kind)
		{
		case EQel_ConsoleObjectKind::Bool: return Variable->GetBool() ? 1u : 0u;
		case EQel_ConsoleObjectKind::Int: return static_cast<uint32>(Variable->GetInt());
		// Comparing bits lets a NaN equal itself, so it does not look changed on every build.
		case EQel_ConsoleObjectKind::Float: return std::bit_cast<uint32>(Variable->GetFloat());
		default: return {};
		}
	}
}

void FQel_ConsoleObjectRows::Begin(uint64 DefinitionsRevision)
{
	Revision = DefinitionsRevision;
	// Visited, VisitedText and Build still describe the previous build here, and Prune relies on
	// them, so this comes before they are advanced. After a build of 5000 objects, pruning starts
	// above 11024 rows.
	if (Rows.Num() > 2 * Visited + 1024 || static_cast<int64>(Text.size()) > 2 * VisitedText + 65536)
	{
		Prune();
	}
	++Build;
	Visited = 0;
	VisitedText = 0;
	Cursor = 0;
}

// The returned reference lasts only until the next Visit or Begin, since adding a row or pruning
// can move the array.
const FQel_ConsoleObjectRow& FQel_ConsoleObjectRows::Visit(const TCHAR* Name, IConsoleObject* Object, const UQel_ConsoleRegistry* Registry)
{
	int32 Index = INDEX_NONE;
	if (Rows.IsValidIndex(Cursor) && Rows[Cursor].Object == Object)
	{
		Index = Cursor;
	}
	else if (const int32* Found = ByObject.Find(Object))
	{
		Index = *Found;
	}
	else
	{
		Index = Rows.AddDefaulted();
		ByObject.Add(Object, Index);
	}
	// Objects visited in the order of their rows skip the map. With rows A, B, C and visits A, X,
	// B, C, X is appended and B needs the map, but C is found by the cursor again.
	Cursor = Index + 1;
	FQel_ConsoleObjectRow& Row = Rows[Index];
	const EQel_ConsoleObjectKind Kind = KindOf(Object);
	// Another object at the address of one that was freed is described anew.
	const bool bMade = Row.Object != Object || Row.Kind != Kind || !SameText(Name, NameOf(Row));
	if (bMade)
	{
		Make(Row, Name, Object, Kind);
	}
	// A remade row has lost its registry flags, so it reads them again even when the revision is
	// unchanged. This must precede the test below, which depends on them.
	if (bMade || Row.Revision != Revision)
	{
		ReadRegistry(Row, FString(Name), Registry);
	}
	if (!Row.bOwned && !Row.bDeclared)
	{
		Refresh(Row);
	}
	Row.Build = Build;
	++Visited;
	// Counts only text still in use; the next Begin compares it with the size of Text to judge how
	// much is stale.
	VisitedText += Row.NameLength + Row.HelpLength;
	return Row;
}

void FQel_ConsoleObjectRows::Make(FQel_ConsoleObjectRow& Row, const TCHAR* Name, IConsoleObject* Object, EQel_ConsoleObjectKind Kind)
{
	const FString Named(Name);
	Row = FQel_ConsoleObjectRow();
	// Clearing the whole row also drops the old help and value bits, so nothing of a previous
	// object at this address survives.
	Row.Object = Object;
	Row.Version = ++LastVersion;
	Row.NameStart = Keep(std::u16string_view(*Named, static_cast<size_t>(Named.Len())));
	Row.NameLength = Named.Len();
	// NameOf reads the kept copy, so NameStart and NameLength must be set first.
	Row.Hash = QelConsole::CatalogueNameHash(NameOf(Row));
	Row.Kind = Kind;
	Row.Origin = QelConsole::RegisteredByProject(Named) ? EQel_ConsoleOrigin::Project : EQel_ConsoleOrigin::Unreal;
}

void FQel_ConsoleObjectRows::ReadRegistry(FQel_ConsoleObjectRow& Row, const FString& Name, const UQel_ConsoleRegistry* Registry)
{
	const bool bOwned = Registry && Registry->OwnsRegistration(Name);
	const bool bDeclared = !bOwned && Registry && Registry->Find(Name);
	if (bOwned != Row.bOwned || bDeclared != Row.bDeclared)
	{
		Row.bOwned = bOwned;
		Row.bDeclared = bDeclared;
		Row.Version = ++LastVersion;
	}
	Row.Revision = Revision;
}

void FQel_ConsoleObjectRows::Refresh(FQel_ConsoleObjectRow& Row)
{
	const TCHAR* Help = Row.Object->GetHelp();
	if (!Help)
	{
		Help = TEXT("");
	}
	if (!SameText(Help, HelpOf(Row)))
	{
		const std::u16string_view HelpText(Help);
		Row.HelpStart = Keep(HelpText);
		Row.HelpLength = static_cast<int32>(HelpText.size());
		Row.Version = ++LastVersion;
	}
	const TOptional<uint32> Bits = ValueBits(Row.Object, Row.Kind);
	// String variables yield no bits, so their Value is not updated here. For the others, the text
	// is fetched only when the bits differ.
	if (Bits.IsSet() && Bits != Row.ValueBits)
	{
		Row.Value = Row.Object->AsVariable()->GetString();
		Row.ValueBits = Bits;
		Row.Version = ++LastVersion;
	}
}

int32 FQel_ConsoleObjectRows::Keep(std::u16string_view Kept)
{
	// An offset stays valid when the append moves the buffer; views taken earlier from Text do
	// not.
	const int32 Start = static_cast<int32>(Text.size());
	Text.append(Kept);
	return Start;
}

void FQel_ConsoleObjectRows::Prune()
{
	TArray<FQel_ConsoleObjectRow> Kept;
	Kept.Reserve(Visited);
	std::u16string KeptText;
	KeptText.reserve(static_cast<size_t>(VisitedText));
	ByObject.Empty();
	for (FQel_ConsoleObjectRow& Row : Rows)
	{
		// Rows not visited in the last build may point to freed objects, so they are dropped
		// without touching Object.
		if (Row.Build != Build)
		{
			continue;
		}
		const int32 NameStart = static_cast<int32>(KeptText.size());
		KeptText.append(NameOf(Row));
		const int32 HelpStart = static_cast<int32>(KeptText.size());
		KeptText.append(HelpOf(Row));
		// The starts change only after both copies, because NameOf and HelpOf still read the old
		// Text through them.
		Row.NameStart = NameStart;
		Row.HelpStart = HelpStart;
		ByObject.Add(Row.Object, Kept.Num());
		Kept.Add(std::move(Row));
	}
	Rows = std::move(Kept);
	Text = std::move(KeptText);
}

uint32 QelConsole::CatalogueNameHash(std::u16string_view Name)
{
	uint32 Hash = 2166136261u;
	for (const TCHAR C : Name)
	{
		// Folding case gives "Foo" and "foo" the same hash; ASCII letters are folded inline and
		// other characters go through FChar::ToLower.
		const TCHAR Folded = C < 0x80 ? ((C >= u'A' && C <= u'Z') ? static_cast<TCHAR>(C + 32) : C) : FChar::ToLower(C);
		Hash = (Hash ^ Folded) * 16777619u;
	}
	return Hash;
}
