/*
 * Supplies the console's preset commands: it registers an entry's script-readable fields and holds
 * the one table of entries. An entry's Id links it to its command in the command set, which is how
 * the preferences page pairs table rows with shortcuts.
 */
#include "Qel_ConsoleCommonCommand.h"

#include "UObject/ReflectionRegistration.h"

IMPLEMENT_STRUCT(FQel_ConsoleCommonCommand)
{
	// The entry's key is not registered, so Blueprints see only these three fields, and can read
	// but not write them.
	constexpr EPropertyFlags ScriptReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	Struct.Meta(TEXT("BlueprintType"), TEXT("true"));
	Struct.Property(TEXT("Id"), &ThisStruct::Id, ScriptReadOnly).Meta(TEXT("Category"), TEXT("Qel_ConsoleCommonCommand"));
	Struct.Property(TEXT("Label"), &ThisStruct::Label, ScriptReadOnly).Meta(TEXT("Category"), TEXT("Qel_ConsoleCommonCommand"));
	Struct.Property(TEXT("Command"), &ThisStruct::Command, ScriptReadOnly).Meta(TEXT("Category"), TEXT("Qel_ConsoleCommonCommand"));
}

// The table is built on the first call and lives until the program ends. An Id must stay unique,
// because the command set's map is keyed by it: two entries named God would share one command.
const TArray<FQel_ConsoleCommonCommand>& FQel_ConsoleCommonCommand::GetAll()
{
	// The lines name the sample game's cheats and console variables (Game/README.md); a game brings its own.
	static const TArray<FQel_ConsoleCommonCommand> Table = {
		{FName(TEXT("Tools")), TEXT("Get and equip tools"), TEXT("pw.Cheat.GiveTools"), EKeys::T},
		{FName(TEXT("Stamina")), TEXT("Infinite stamina for all players"), TEXT("pw.Cheat.InfiniteStamina 1"), EKeys::I},
		{FName(TEXT("Unstuck")), TEXT("Help, I'm stuck"), TEXT("pw.Cheat.Unstuck"), EKeys::U},
		{FName(TEXT("FreeBuilding")), TEXT("Free building and crafting"), TEXT("pw.Build.FreeBuilding 1"), EKeys::B},
		{FName(TEXT("God")), TEXT("Toggle God mode"), TEXT("pw.Cheat.God"), EKeys::G},
		{FName(TEXT("Revive")), TEXT("Restore life / revive"), TEXT("pw.Cheat.Revive"), EKeys::R},
		{FName(TEXT("Respawn")), TEXT("Respawn at base"), TEXT("pw.Cheat.RespawnAtBase"), EKeys::P},
		{FName(TEXT("Teleport")), TEXT("Teleport to where I'm looking"), TEXT("pw.Cheat.TeleportToView"), EKeys::J},
		{FName(TEXT("FastTime")), TEXT("Time: 10x"), TEXT("pw.Time.Dilation 10"), EKeys::K},
		{FName(TEXT("NormalTime")), TEXT("Time: normal"), TEXT("pw.Time.Dilation 1"), EKeys::N},
		{FName(TEXT("HUD")), TEXT("HUD visibility overlay"), TEXT("pw.Debug.HUDOverlay"), EKeys::W},
	};
	return Table;
}
