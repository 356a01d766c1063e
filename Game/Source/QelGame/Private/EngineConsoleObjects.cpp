/*
 * Turns a tab-separated table of console objects into live registrations and takes them back
 * later. LoadEngineConsoleObjects reads the file, ParseConsoleObjectTable makes typed rows of it,
 * and FConsoleObjectSet registers each row and keeps the pointer it gets. Reset unregisters them,
 * and the destructor calls it, so the registrations last no longer than the set. Once the rows are
 * registered, the show-flag names found in them and a fixed list of stat groups are handed to the
 * engine's own catalogues.
 */
#include "QelGameConsoleObjects.h"

#include "HAL/IConsoleManager.h"
#include "Misc/DefaultValueHelper.h"
#include "Misc/FileHelper.h"
#include "Misc/LexFromString.h"
#include "Misc/Paths.h"
#include "QelGameLog.h"
#include "ShowFlags.h"
#include "Stats/Stats2.h"

#include <limits>

DEFINE_LOG_CATEGORY(LogQelGame);

namespace QelGame
{
	namespace
	{
		const TCHAR* const ShowFlagPrefix = TEXT("ShowFlag.");

		// Splits at every tab, keeping empty fields (an empty default or help is a field).
		TArray<FString> SplitFields(const FString& Line)
		{
			TArray<FString> Fields;
			Line.ParseIntoArray(Fields, TEXT("\t"), false);
			return Fields;
		}

		// Looks at the first character alone: a cheap filter before the real parser, not a check
		// that the text is a number.
		bool StartsLikeNumber(const FString& Text)
		{
			if (Text.IsEmpty())
			{
				return false;
			}
			const TCHAR First = Text[0];
			return (First >= TEXT('0') && First <= TEXT('9')) || First == TEXT('-') || First == TEXT('+') || First == TEXT('.');
		}
	}

	// The tests run from the narrowest kind to the widest, and the first match wins. "True" is
	// Bool, "1" is Int, "0.5" is Float and "abc" is String. An empty default matches no word and
	// does not start like a number.
	EConsoleObjectKind InferVariableKind(const FString& DefaultText)
	{
		if (DefaultText.Equals(TEXT("true"), ESearchCase::IgnoreCase) || DefaultText.Equals(TEXT("false"), ESearchCase::IgnoreCase))
		{
			return EConsoleObjectKind::Bool;
		}
		int64 Integer = 0;
		// An integer outside the int32 range is not an Int, since Register reads Int defaults into
		// an int32. "3000000000" therefore goes on to the float test.
		if (QelParse::TryParseStrictInteger(DefaultText, Integer) && Integer >= std::numeric_limits<int32>::min() && Integer <= std::numeric_limits<int32>::max())
		{
			return EConsoleObjectKind::Int;
		}
		// The number parser also reads words such as "inf" and "nan"; a default that starts with a letter
		// is text.
		float Number = 0.0f;
		if (StartsLikeNumber(DefaultText) && FDefaultValueHelper::ParseFloat(DefaultText, Number))
		{
			return EConsoleObjectKind::Float;
		}
		return EConsoleObjectKind::String;
	}

	// All or nothing: each failure leaves OutRows empty and names the line at fault in OutError. A
	// table with a header and no rows succeeds with an empty array.
	bool ParseConsoleObjectTable(const FString& Text, TArray<FConsoleObjectRow>& OutRows, FString& OutError)
	{
		OutRows.Reset();
		TArray<FString> Lines;
		Text.ParseIntoArray(Lines, TEXT("\n"), false);
		int32 LineNumber = 0;
		bool bSawHeader = false;
		for (FString& Line : Lines)
		{
			// Counted before blank lines are skipped, so the number in an error is the line's
			// place in the file, starting at 1.
			++LineNumber;
			// The text is split at line feeds, so a file with Windows line ends leaves a carriage
			// return that would otherwise become part of the help field.
			if (Line.EndsWith(TEXT("\r")))
			{
				Line.LeftChopInline(1);
			}
			if (Line.IsEmpty())
			{
				continue;
			}
			const TArray<FString> Fields = SplitFields(Line);
			if (!bSawHeader)
			{
				if (Fields.Num() < 4 || Fields[0] != TEXT("kind") || Fields[1] != TEXT("name") || Fields[2] != TEXT("default") || Fields[3] != TEXT("help"))
				{
					OutError = FString::Printf(TEXT("line %d: expected the header \"kind, name, default, help\""), LineNumber);
					OutRows.Reset();
					return false;
				}
				bSawHeader = true;
				continue;
			}
			// Only the name must have text. Since the split keeps empty fields, a row with no
			// default or help still counts four.
			if (Fields.Num() != 4 || Fields[1].IsEmpty())
			{
				OutError = FString::Printf(TEXT("line %d: expected four tab-separated fields with a name"), LineNumber);
				OutRows.Reset();
				return false;
			}
			FConsoleObjectRow Row;
			Row.Name = Fields[1];
			Row.Help = Fields[3];
			if (Fields[0].Equals(TEXT("command")))
			{
				Row.Kind = EConsoleObjectKind::Command;
			}
			else if (Fields[0].Equals(TEXT("variable")))
			{
				// A command row keeps no default; whatever its third field holds is ignored.
				Row.Default = Fields[2];
				Row.Kind = InferVariableKind(Row.Default);
			}
			else
			{
				OutError = FString::Printf(TEXT("line %d: unknown kind \"%s\""), LineNumber, *Fields[0]);
				OutRows.Reset();
				return false;
			}
			OutRows.Add(std::move(Row));
		}
		if (!bSawHeader)
		{
			OutError = TEXT("the table is empty");
			return false;
		}
		return true;
	}

	FString EngineConsoleObjectsFile()
	{
		return FPaths::Combine(FString(TEXT(QEL_DATA_DIR)), FString(TEXT("engine-console-objects.tsv")));
	}

	FConsoleObjectSet::~FConsoleObjectSet()
	{
		Reset();
	}

	// Returns how many objects this call added, not the set's total. Rows the manager gave no
	// object for are left out of the count and listed in Skipped.
	int32 FConsoleObjectSet::Register(const TArray<FConsoleObjectRow>& Rows, const TCHAR* ModuleName)
	{
		IConsoleManager& Manager = IConsoleManager::Get();
		// Must stay alive through the loop, so that each registration below is made under
		// ModuleName.
		FConsoleManagerModuleScope Scope(ModuleName);
		const int32 Before = Registered.Num();
		for (const FConsoleObjectRow& Row : Rows)
		{
			const TCHAR* Help = *Row.Help;
			IConsoleObject* Object = nullptr;
			switch (Row.Kind)
			{
			case EConsoleObjectKind::Command:
			{
				// The delegate outlives this loop and the caller's rows, so the lambda captures
				// its own copy of the name.
				const FString Name = Row.Name;
				Object = Manager.RegisterConsoleCommand(*Row.Name, Help, FConsoleCommandWithArgsAndOutputDeviceDelegate::CreateLambda(
					[Name](const TArray<FString>&, FOutputDevice& Ar)
					{
						Ar.Logf(TEXT("%s is an engine command that this engine stand-in does not run."), *Name);
					}));
				break;
			}
			case EConsoleObjectKind::Bool:
				Object = Manager.RegisterConsoleVariable(*Row.Name, Row.Default.ToBool(), Help);
				break;
			case EConsoleObjectKind::Int:
			{
				int32 Value = 0;
				LexFromString(Value, *Row.Default);
				Object = Manager.RegisterConsoleVariable(*Row.Name, Value, Help);
				break;
			}
			case EConsoleObjectKind::Float:
			{
				float Value = 0.0f;
				LexFromString(Value, *Row.Default);
				Object = Manager.RegisterConsoleVariable(*Row.Name, Value, Help);
				break;
			}
			case EConsoleObjectKind::String:
				Object = Manager.RegisterConsoleVariable(*Row.Name, Row.Default, Help);
				break;
			}
			Adopt(Row.Name, Object);
		}
		return Registered.Num() - Before;
	}

	// Also used for objects registered elsewhere: from here on the set unregisters them. Null goes
	// to Skipped, so Registered holds no null pointers and Reset needs no check.
	void FConsoleObjectSet::Adopt(const FString& Name, IConsoleObject* Object)
	{
		if (Object)
		{
			Registered.Add(FEntry{Name, Object});
		}
		else
		{
			Skipped.Add(Name);
		}
	}

	void FConsoleObjectSet::Reset()
	{
		IConsoleManager& Manager = IConsoleManager::Get();
		// Newest first, so that a name registered twice over the set's life is freed in order.
		for (int32 Index = Registered.Num() - 1; Index >= 0; --Index)
		{
			Manager.UnregisterConsoleObject(Registered[Index].Object, false);
		}
		Registered.Empty();
		Skipped.Empty();
	}

	TArray<FString> FConsoleObjectSet::GetNames() const
	{
		TArray<FString> Names;
		for (const FEntry& Entry : Registered)
		{
			Names.Add(Entry.Name);
		}
		return Names;
	}

	// A file that cannot be read or parsed returns false before anything is registered, leaving
	// Out and the catalogues as they were. Skipped rows are not a failure.
	bool LoadEngineConsoleObjects(FConsoleObjectSet& Out, FString& OutError, const FString& File)
	{
		FString Text;
		if (!FFileHelper::LoadFileToString(Text, *File))
		{
			OutError = FString::Printf(TEXT("cannot read %s"), *File);
			return false;
		}
		TArray<FConsoleObjectRow> Rows;
		FString ParseError;
		if (!ParseConsoleObjectTable(Text, Rows, ParseError))
		{
			OutError = FString::Printf(TEXT("%s: %s"), *File, *ParseError);
			return false;
		}

		Out.Register(Rows, TEXT("Engine"));

		TArray<FString> ShowFlags;
		for (const FConsoleObjectRow& Row : Rows)
		{
			if (Row.Kind != EConsoleObjectKind::Command && Row.Name.StartsWith(ShowFlagPrefix))
			{
				// The flag is what follows the prefix: "ShowFlag.Fog" gives "Fog". The names come
				// from the parsed rows, so a variable that was skipped at registration still adds
				// its flag.
				const FString Flag = Row.Name.RightChop(FString(ShowFlagPrefix).Len());
				if (!Flag.IsEmpty())
				{
					ShowFlags.Add(Flag);
				}
			}
		}
		FEngineShowFlags::SetShowFlagNames(ShowFlags);
		FStatGroupGameThreadNotifier::Get().SetStatGroupNames(SampleStatGroups());
		return true;
	}

	// Built on the first call; later calls return a reference to the same array.
	const TArray<FName>& SampleStatGroups()
	{
		static const TArray<FName> Groups = []
		{
			const TCHAR* const Names[] = {
				TEXT("STATGROUP_AI"), TEXT("STATGROUP_Anim"), TEXT("STATGROUP_Audio"), TEXT("STATGROUP_Canvas"),
				TEXT("STATGROUP_Collision"), TEXT("STATGROUP_Engine"), TEXT("STATGROUP_Game"), TEXT("STATGROUP_GPU"),
				TEXT("STATGROUP_Memory"), TEXT("STATGROUP_Navigation"), TEXT("STATGROUP_Net"), TEXT("STATGROUP_Niagara"),
				TEXT("STATGROUP_Object"), TEXT("STATGROUP_Particles"), TEXT("STATGROUP_Physics"), TEXT("STATGROUP_RHI"),
				TEXT("STATGROUP_SceneRendering"), TEXT("STATGROUP_SceneUpdate"), TEXT("STATGROUP_Slate"),
				TEXT("STATGROUP_StreamingDetails"), TEXT("STATGROUP_Threading"), TEXT("STATGROUP_UI"),
			};
			TArray<FName> Result;
			for (const TCHAR* Name : Names)
			{
				Result.Add(FName(Name));
			}
			return Result;
		}();
		return Groups;
	}
}
