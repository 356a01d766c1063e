/*
 * Registers the reflection data of the test receivers and implements the helpers with which tests
 * declare commands, look up functions and register console objects. Flags, parameter names and
 * metadata come from the IMPLEMENT_CLASS bodies, so a changed signature in the header has to be
 * repeated here. The Declare helpers register script classes that outlive the call, while
 * FConsoleObjects remembers what it registers and unregisters it in its destructor.
 */
#include "CatalogueTestTypes.h"

#include "ClassGenerator/AngelscriptClassBuilder.h"
#include "GameFramework/Actor.h"
#include "Qel_ConsoleCatalogue.h"
#include "Qel_ConsoleSchema.h"
#include "UObject/ReflectionRegistration.h"

// Rain alone is given a display name, so its shown text differs from its value name.
IMPLEMENT_ENUM(ECatalogueTestWeather)
{
	Enum.Value(TEXT("Clear"), ThisEnum::Clear);
	Enum.Value(TEXT("Rain"), ThisEnum::Rain).DisplayName(TEXT("Light rain"));
	Enum.Value(TEXT("Storm"), ThisEnum::Storm);
}

IMPLEMENT_CLASS(ACatalogueTestController)
{
	Class.Function(TEXT("Taunt"), &ThisClass::Taunt, TEXT("Words")).Flags(FUNC_Exec);
}

// Parameter names are listed in the order of the method's parameters, as Count before Kind in
// SpawnCrowd; swapping them would attach each name to the other's type.
IMPLEMENT_CLASS(UCatalogueTestCheatManager)
{
	Class.Function(TEXT("Taunt"), &ThisClass::Taunt).Flags(FUNC_Exec);
	Class.Function(TEXT("Teleport"), &ThisClass::Teleport, TEXT("Destination")).Flags(FUNC_Exec).Meta(TEXT("ToolTip"), TEXT("Moves the player to a named place."));
	// The default is metadata text for Count alone; Kind has none. A test that declares 5 for
	// Count expects 5 in place of this 12.
	Class.Function(TEXT("SpawnCrowd"), &ThisClass::SpawnCrowd, TEXT("Count"), TEXT("Kind")).Flags(FUNC_Exec).Meta(TEXT("CPP_Default_Count"), TEXT("12"));
	Class.Function(TEXT("SetWeather"), &ThisClass::SetWeather, TEXT("Weather")).Flags(FUNC_Exec);
	Class.Function(TEXT("Slomo"), &ThisClass::Slomo, TEXT("Rate")).Flags(FUNC_Exec | FUNC_BlueprintAuthorityOnly);
	Class.Function(TEXT("ShowHud"), &ThisClass::ShowHud, TEXT("bVisible")).Flags(FUNC_Exec);
	Class.Function(TEXT("SpawnActorOf"), &ThisClass::SpawnActorOf, TEXT("ActorClass")).Flags(FUNC_Exec);
	Class.Function(TEXT("CountPlayers"), &ThisClass::CountPlayers).Flags(FUNC_Exec);
	Class.Function(TEXT("ServerRestart"), &ThisClass::ServerRestart).Flags(FUNC_Exec | FUNC_Net | FUNC_NetServer);
	Class.Function(TEXT("Hidden"), &ThisClass::Hidden);
}

IMPLEMENT_CLASS(UCatalogueTestElsewhere)
{
	Class.Function(TEXT("Unreached"), &ThisClass::Unreached).Flags(FUNC_Exec);
}

IMPLEMENT_CLASS(UCatalogueTestConsole)
{
}

// Appends to the records already in List. The first word names the entry and the rest is its
// value, so this record should give an entry Weather with the option Fog.
void UCatalogueTestConsole::AugmentRuntimeAutoCompleteList(TArray<FAutoCompleteCommand>& List)
{
	FAutoCompleteCommand Record;
	Record.Command = TEXT("Weather Fog");
	Record.Desc = TEXT("Added at run time");
	List.Add(Record);
}

FQelGameHostOptions CatalogueTestOptions()
{
	FQelGameHostOptions Options;
	Options.PlayerControllerClass = ACatalogueTestController::StaticClass();
	Options.CheatManagerClass = UCatalogueTestCheatManager::StaticClass();
	Options.ConsoleClass = UCatalogueTestConsole::StaticClass();
	return Options;
}

namespace CatalogueTest
{
	// Define is captured by value because the lambda stays in the registered class after this call
	// returns. The fixture's TearDown removes the class again.
	UClass* DeclareDefinitions(const TCHAR* ClassName, TFunction<void(UQel_ConsoleRegistry& Registry)> Define)
	{
		FAngelscriptClassBuilder Builder(ClassName, UQel_ConsoleDefinitions::StaticClass());
		Builder.Override(TEXT("Define"), [Define](const UQel_ConsoleDefinitions* Self, UQel_ConsoleRegistry* Registry) { Define(*Registry); });
		return Builder.Register();
	}

	UClass* DeclareCheat(const TCHAR* ClassName, TFunction<void(UQel_ConsoleCommandBuilder& Command)> Define)
	{
		FAngelscriptClassBuilder Builder(ClassName, UQel_ConsoleCheat::StaticClass());
		Builder.Override(TEXT("Define"), [Define](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command) { Define(*Command); });
		// Run does nothing; it gives commands declared with ExecuteByName(TEXT("Run")) a handler
		// to name.
		Builder.Method(TEXT("Run"), [](UQel_ConsoleCheat* Self, UQel_ConsoleExecution* Execution) {}, TEXT("Execution"));
		return Builder.Register();
	}

	UQel_ConsoleRegistry& Registry()
	{
		return *UQel_ConsoleRegistry::Get();
	}

	// Empty when there are no errors, so tests compare it with "" and a failure prints the
	// messages themselves.
	FString ValidationErrors()
	{
		return FString::Join(Registry().GetValidationErrors(), TEXT("\n"));
	}

	// Searches the test cheat manager's class. Tests compare the returned pointer with an entry's
	// Function, which checks identity and not just the name.
	UFunction* CheatFunction(const TCHAR* Name)
	{
		return UCatalogueTestCheatManager::StaticClass()->FindFunctionByName(FName(Name));
	}

	std::string U8(const FString& Text)
	{
		return Text.ToUtf8();
	}

	// Keeps the order of the options, so comparing the result checks their order too; no options
	// give an empty vector.
	std::vector<std::string> OptionValues(const FQel_ConsoleParameter& Parameter)
	{
		std::vector<std::string> Values;
		for (const FQel_ConsoleOption& Option : Parameter.Options)
		{
			Values.push_back(Option.Value.ToUtf8());
		}
		return Values;
	}

	std::vector<std::string> OptionLabels(const FQel_ConsoleParameter& Parameter)
	{
		std::vector<std::string> Labels;
		for (const FQel_ConsoleOption& Option : Parameter.Options)
		{
			Labels.push_back(Option.Label.ToUtf8());
		}
		return Labels;
	}

	std::vector<std::string> ParameterNames(const FQel_ConsoleCommand& Entry)
	{
		std::vector<std::string> Names;
		for (const FQel_ConsoleParameter& Parameter : Entry.Parameters)
		{
			Names.push_back(Parameter.Name.ToUtf8());
		}
		return Names;
	}

	FConsoleObjects::~FConsoleObjects()
	{
		for (IConsoleObject* Object : Objects)
		{
			// False drops the state as well, which frees the name for the next test. An object
			// that a test has unregistered with its state kept is still in Objects and is passed
			// here once more.
			IConsoleManager::Get().UnregisterConsoleObject(Object, false);
		}
	}

	// The type of Value picks the overload: false lands here, 4 in the int32 one. A registration
	// that yields no object stops at the check instead of putting null into Objects.
	IConsoleVariable* FConsoleObjects::Variable(const TCHAR* Name, bool Value, const TCHAR* Help)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().RegisterConsoleVariable(Name, Value, Help);
		check(Variable);
		Objects.Add(Variable);
		return Variable;
	}

	IConsoleVariable* FConsoleObjects::Variable(const TCHAR* Name, int32 Value, const TCHAR* Help)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().RegisterConsoleVariable(Name, Value, Help);
		check(Variable);
		Objects.Add(Variable);
		return Variable;
	}

	IConsoleVariable* FConsoleObjects::Variable(const TCHAR* Name, float Value, const TCHAR* Help)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().RegisterConsoleVariable(Name, Value, Help);
		check(Variable);
		Objects.Add(Variable);
		return Variable;
	}

	// Without this overload a text literal would convert to bool and silently pick the first one.
	IConsoleVariable* FConsoleObjects::Variable(const TCHAR* Name, const TCHAR* Value, const TCHAR* Help)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().RegisterConsoleVariable(Name, Value, Help);
		check(Variable);
		Objects.Add(Variable);
		return Variable;
	}

	// Value has to outlive the registered variable, so declare it before the FConsoleObjects that
	// holds the variable.
	IConsoleVariable* FConsoleObjects::VariableRef(const TCHAR* Name, int32& Value, const TCHAR* Help)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().RegisterConsoleVariableRef(Name, Value, Help);
		check(Variable);
		Objects.Add(Variable);
		return Variable;
	}

	IConsoleCommand* FConsoleObjects::Command(const TCHAR* Name, const TCHAR* Help)
	{
		// The delegate is empty because the tests describe the command and do not run it.
		IConsoleCommand* Command = IConsoleManager::Get().RegisterConsoleCommand(Name, Help, FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) {}));
		check(Command);
		Objects.Add(Command);
		return Command;
	}
}
