// What the registry, registration, rebuild and start-up tests share: the LogTemp lines a test produced, the
// script declaration classes a test makes with the class builder, and a clean registry around each test.
#pragma once

#include "ClassGenerator/AngelscriptClassGenerator.h"
#include "CoreGlobals.h"
#include "EngineTypePrinters.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Qel_ConsoleEngineStates.h"
#include "Qel_ConsoleOutput.h"
#include "Qel_ConsoleRegistryAccess.h"
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleValueProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Every LogTemp line written while it is installed, as "<Verbosity>: <text>". OnLine sees each as it arrives.
class FLogTempLines : public FOutputDevice
{
public:
	FLogTempLines() { GLog->AddOutputDevice(this); }
	~FLogTempLines() override { GLog->RemoveOutputDevice(this); }
	FLogTempLines(const FLogTempLines&) = delete;
	FLogTempLines& operator=(const FLogTempLines&) = delete;

	void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		if (Category == FName(TEXT("LogTemp")))
		{
			Lines.push_back(FString::Printf(TEXT("%s: %s"), ToString(Verbosity), Text));
			if (OnLine)
			{
				OnLine(Lines.back());
			}
		}
	}

	// The lines that start with Prefix, in order.
	std::vector<FString> StartingWith(const TCHAR* Prefix) const
	{
		std::vector<FString> Result;
		for (const FString& Line : Lines)
		{
			if (Line.StartsWith(Prefix, ESearchCase::CaseSensitive))
			{
				Result.push_back(Line);
			}
		}
		return Result;
	}

	std::vector<FString> Lines;
	std::function<void(const FString&)> OnLine;
};

namespace RegistryTest
{
	using FCheatDefine = std::function<void(const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder*)>;
	using FDefinitionsDefine = std::function<void(const UQel_ConsoleDefinitions*, UQel_ConsoleRegistry*)>;

	// A script cheat class whose Define runs the callable. It has a handler Run(Execution) for the callable
	// to name with ExecuteByName.
	inline FAngelscriptClassBuilder CheatBuilder(const TCHAR* ClassName, FCheatDefine Define)
	{
		FAngelscriptClassBuilder Builder(ClassName, UQel_ConsoleCheat::StaticClass());
		Builder.Override(TEXT("Define"), [Define](const UQel_ConsoleCheat* Self, UQel_ConsoleCommandBuilder* Command) { Define(Self, Command); });
		Builder.Method(TEXT("Run"), [](UQel_ConsoleCheat*, UQel_ConsoleExecution*) {}, TEXT("Execution"));
		return Builder;
	}

	// A script cheat class declaring one handler command, routed to the server or run locally, whose Run
	// handler runs Body.
	inline FAngelscriptClassBuilder HandlerCheatBuilder(const TCHAR* ClassName, const TCHAR* CommandName, bool bServer, std::function<void(UQel_ConsoleExecution*)> Body)
	{
		FAngelscriptClassBuilder Builder(ClassName, UQel_ConsoleCheat::StaticClass());
		Builder.Override(TEXT("Define"), [Name = FString(CommandName), bServer](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(Name)->ExecuteByName(TEXT("Run"));
				if (bServer)
				{
					Command->OnServer();
				}
				else
				{
					Command->Local();
				}
			});
		Builder.Method(TEXT("Run"), [Body = std::move(Body)](UQel_ConsoleCheat*, UQel_ConsoleExecution* Execution) { Body(Execution); }, TEXT("Execution"));
		return Builder;
	}

	// Where a handler ran, by the net mode of its execution's player: "client", "listen server" or
	// "standalone".
	inline const TCHAR* Machine(const UQel_ConsoleExecution* Execution)
	{
		const APlayerController* Player = Execution->Player.Get();
		switch (Player ? Player->GetNetMode() : NM_Standalone)
		{
		case NM_Client: return TEXT("client");
		case NM_ListenServer: return TEXT("listen server");
		default: return TEXT("standalone");
		}
	}

	inline UASClass* Cheat(const TCHAR* ClassName, FCheatDefine Define)
	{
		return CheatBuilder(ClassName, std::move(Define)).Register();
	}

	// A valid handler command: its name, Local, and the Run handler.
	inline UASClass* LocalCheat(const TCHAR* ClassName, const TCHAR* CommandName, std::function<void(UQel_ConsoleCommandBuilder*)> More = nullptr)
	{
		const FString Name = CommandName;
		return Cheat(ClassName, [Name, More](const UQel_ConsoleCheat*, UQel_ConsoleCommandBuilder* Command)
			{
				Command->Name(Name)->Local()->ExecuteByName(TEXT("Run"));
				if (More)
				{
					More(Command);
				}
			});
	}

	inline UASClass* Definitions(const TCHAR* ClassName, FDefinitionsDefine Define)
	{
		FAngelscriptClassBuilder Builder(ClassName, UQel_ConsoleDefinitions::StaticClass());
		Builder.Override(TEXT("Define"), [Define](const UQel_ConsoleDefinitions* Self, UQel_ConsoleRegistry* Registry) { Define(Self, Registry); });
		return Builder.Register();
	}

	// A provider class serving TypeId (none: no TypeId); Setup may change its other defaults.
	inline UASClass* Provider(const TCHAR* ClassName, const TCHAR* TypeId, std::function<void(UQel_ConsoleValueProvider*)> Setup = nullptr)
	{
		FAngelscriptClassBuilder Builder(ClassName, UQel_ConsoleValueProvider::StaticClass());
		const FName Type = TypeId ? FName(TypeId) : FName();
		Builder.Defaults<UQel_ConsoleValueProvider>([Type, Setup](UQel_ConsoleValueProvider* Defaults)
			{
				Defaults->TypeId = Type;
				if (Setup)
				{
					Setup(Defaults);
				}
			});
		return Builder.Register();
	}

	inline FString ScriptPath(const TCHAR* ClassName)
	{
		return FString(TEXT("/Script/Angelscript.")) + ClassName;
	}

	// The declaration error of a command, as the registry records it.
	inline FString Error(const TCHAR* CommandName, const TCHAR* ClassName, const FString& Reason)
	{
		return FString::Printf(TEXT("%s [%s]: %s"), CommandName, *ScriptPath(ClassName), *Reason);
	}

	inline std::vector<FString> Errors(const UQel_ConsoleRegistry* Registry)
	{
		std::vector<FString> Result;
		for (const FString& Text : Registry->GetValidationErrors())
		{
			Result.push_back(Text);
		}
		return Result;
	}

	// The commands declared by the test's own classes, in order: every registry also holds the console's
	// states on the engine's cheat commands, whose class is discovered like any other (after the scripts).
	inline TArray<UQel_ConsoleCommandBuilder*> TestCommands(const UQel_ConsoleRegistry* Registry)
	{
		TArray<UQel_ConsoleCommandBuilder*> Result;
		for (UQel_ConsoleCommandBuilder* Builder : Registry->Commands)
		{
			if (Builder->DefinitionClass.Get() != UQel_ConsoleEngineStates::StaticClass())
			{
				Result.Add(Builder);
			}
		}
		return Result;
	}

	// A fresh registry over the script classes that exist now.
	inline UQel_ConsoleRegistry* Rediscover()
	{
		QelConsole::ResetDefinitions();
		return QelConsole::DefinitionRegistry();
	}
}

// A command that has returned and waits for deferred output, as a handler leaves it after Defer. Every
// delivery is kept as "<level>: <text>" for a message and "state <state>" for a final state.
class FDeferredRun
{
public:
	explicit FDeferredRun(APlayerController* Player = nullptr)
		: Record(MakeShared<FQel_ConsoleExecution>())
		, Deliveries(MakeShared<std::vector<FString>>())
	{
		Record->OnOutput = [Seen = Deliveries](const TArray<FQel_ConsoleOutputMessage>& Messages, const FString& State)
		{
			for (const FQel_ConsoleOutputMessage& Message : Messages)
			{
				Seen->push_back(FString::Printf(TEXT("%s: %s"), LevelText(Message.Level), *Message.Text));
			}
			if (!State.IsEmpty())
			{
				Seen->push_back(TEXT("state ") + State);
			}
		};
		Record->bDispatched = true;
		Execution = NewObject<UQel_ConsoleExecution>();
		Execution->Execution = Record;
		Execution->Player = Player;
		Execution->Defer();
	}

	const std::vector<FString>& GetDeliveries() const { return *Deliveries; }
	UQel_ConsoleExecution* Get() const { return Execution; }

	// What a cancelled deferred run delivers: the interruption, "Failed", and "Failed" again on completion.
	static std::vector<FString> Cancelled()
	{
		return {TEXT("Error: [LogTemp] Command interrupted: world or script session ended.\n"), TEXT("state Failed"), TEXT("state Failed")};
	}

private:
	static const TCHAR* LevelText(EQel_ConsoleOutputLevel Level)
	{
		switch (Level)
		{
		case EQel_ConsoleOutputLevel::Error: return TEXT("Error");
		case EQel_ConsoleOutputLevel::Warning: return TEXT("Warning");
		case EQel_ConsoleOutputLevel::Display: return TEXT("Display");
		default: return TEXT("Other");
		}
	}

	TSharedPtr<FQel_ConsoleExecution> Record;
	TSharedRef<std::vector<FString>> Deliveries;
	UQel_ConsoleExecution* Execution = nullptr;
};

// No registry and no script classes before and after each test.
class FRegistryTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		QelConsole::ResetDefinitions();
	}

	void TearDown() override
	{
		QelConsole::ResetDefinitions();
		FAngelscriptClassGenerator::RemoveAllClasses();
		for (const FString& Name : OwnConsoleObjects)
		{
			IConsoleManager::Get().UnregisterConsoleObject(*Name, false);
		}
		CollectGarbage();
	}

	// A console variable of the test, gone after it.
	template <typename T>
	IConsoleVariable* AddVariable(const TCHAR* Name, T Value)
	{
		OwnConsoleObjects.Add(Name);
		return IConsoleManager::Get().RegisterConsoleVariable(Name, Value, TEXT("A variable of the test."));
	}

	IConsoleCommand* AddCommand(const TCHAR* Name)
	{
		OwnConsoleObjects.Add(Name);
		return IConsoleManager::Get().RegisterConsoleCommand(Name, TEXT("A command of the test."), FConsoleCommandDelegate::CreateLambda([] {}));
	}

	TArray<FString> OwnConsoleObjects;
};
