// The console objects the sample game puts into the console manager:
// - the engine's, read from the table of the engine's console objects (Content/Data/
//   engine-console-objects.tsv: kind, name, default, help; tab-separated, one header line) and registered
//   under the module "Engine", as the engine itself would have registered them. The ShowFlag.* variables
//   also make the engine's show-flag table, and a fixed list of stat groups replaces the stat-group set;
// - the game's own "pw.*" and "qel.*" variables and commands, registered under the module "QelGame".
// A set unregisters what it registered, freeing the names, when it goes; a name that is taken already is
// skipped and counted, never replaced. Game thread only.
#pragma once

#include "CoreMinimal.h"

class IConsoleObject;

namespace QelGame
{
	enum class EConsoleObjectKind : uint8
	{
		Command,
		Bool,
		Int,
		Float,
		String,
	};

	struct FConsoleObjectRow
	{
		EConsoleObjectKind Kind = EConsoleObjectKind::String;
		FString Name;
		// The variable's default as text; empty for a command.
		FString Default;
		FString Help;
	};

	// "true" or "false" (any case) is a bool, a whole decimal int32 an int, another number a float, and
	// anything else a string.
	EConsoleObjectKind InferVariableKind(const FString& DefaultText);

	// The rows of the table's text, in file order. False, with the line number in the error, for a text
	// without the header or with a line that is not "command|variable <tab> name <tab> default <tab> help".
	[[nodiscard]] bool ParseConsoleObjectTable(const FString& Text, TArray<FConsoleObjectRow>& OutRows, FString& OutError);

	// The table in the repository's data folder.
	FString EngineConsoleObjectsFile();

	class FConsoleObjectSet
	{
	public:
		FConsoleObjectSet() = default;
		~FConsoleObjectSet();
		FConsoleObjectSet(const FConsoleObjectSet&) = delete;
		FConsoleObjectSet& operator=(const FConsoleObjectSet&) = delete;

		// Registers the rows under the module's name; returns how many were registered. A command made
		// from a row only says that the stand-in does not run it.
		int32 Register(const TArray<FConsoleObjectRow>& Rows, const TCHAR* ModuleName);
		// Takes over an object registered elsewhere (null counts the name as skipped).
		void Adopt(const FString& Name, IConsoleObject* Object);
		// Unregisters everything registered through this set.
		void Reset();

		int32 Num() const { return Registered.Num(); }
		// Rows whose name was taken already.
		const TArray<FString>& GetSkipped() const { return Skipped; }
		TArray<FString> GetNames() const;

	private:
		struct FEntry
		{
			FString Name;
			IConsoleObject* Object = nullptr;
		};

		TArray<FEntry> Registered;
		TArray<FString> Skipped;
	};

	// Reads the table and registers its objects into Out under "Engine"; sets the show-flag table from the
	// ShowFlag.* variables and the stat groups. False, registering nothing, when the file cannot be read or
	// parsed.
	[[nodiscard]] bool LoadEngineConsoleObjects(FConsoleObjectSet& Out, FString& OutError, const FString& File = EngineConsoleObjectsFile());

	// The sample game's own console variables and commands, registered into Out under "QelGame".
	void RegisterProjectConsoleObjects(FConsoleObjectSet& Out);

	// The stat groups the sample engine knows ("STATGROUP_Game", ...).
	const TArray<FName>& SampleStatGroups();
}
