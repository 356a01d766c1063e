// The console manager: named console variables (bool, int32, float, FString) and commands, and the
// engine console's processing of a typed line.
// - Names are unique ignoring case; lookups ignore case and enumeration follows registration order.
// - Objects are never freed while their manager lives, so a pointer to one stays valid. Unregistering
//   flags the object ECVF_Unregistered. Keeping its state, it stays findable and enumerable, and
//   registering the same name again with the same kind (command, or variable of the same value type)
//   revives that very object; without kept state the name is free: the object leaves lookup and
//   enumeration and a later registration makes a new one.
// - A variable's flags carry in their top byte the set-by of its last accepted set (0: only its
//   registration set it). A set of lower priority than that is refused; equal or higher is accepted.
// - Each object records the module that registered it (see FConsoleManagerModuleScope).
// Game thread only, static registration included; nothing here is locked.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Misc/AssertionMacros.h"
#include "Misc/OutputDevice.h"
#include "Templates/Function.h"
#include "Templates/UniquePtr.h"

#include <source_location>
#include <type_traits>
#include <version>

class UWorld;
class IConsoleVariable;
class IConsoleCommand;

enum EConsoleVariableFlags : uint32
{
	ECVF_Default = 0x0,
	ECVF_Cheat = 0x1,
	// Refuses sets typed into the console; code may still set the variable.
	ECVF_ReadOnly = 0x4,
	ECVF_Unregistered = 0x8,
	ECVF_RenderThreadSafe = 0x20,
	ECVF_Scalability = 0x40,
	ECVF_ScalabilityGroup = 0x80,

	ECVF_FlagMask = 0x00ffffff,
	ECVF_SetByMask = 0xff000000,

	// Set-by values, lowest priority first.
	ECVF_SetByConstructor = 0x00000000,
	ECVF_SetByScalability = 0x01000000,
	ECVF_SetByGameSetting = 0x02000000,
	ECVF_SetByProjectSetting = 0x03000000,
	ECVF_SetBySystemSettingsIni = 0x04000000,
	ECVF_SetByDeviceProfile = 0x05000000,
	ECVF_SetByGameOverride = 0x06000000,
	ECVF_SetByConsoleVariablesIni = 0x07000000,
	ECVF_SetByCommandline = 0x08000000,
	ECVF_SetByCode = 0x09000000,
	ECVF_SetByConsole = 0x0A000000,
};

constexpr EConsoleVariableFlags operator|(EConsoleVariableFlags A, EConsoleVariableFlags B) { return static_cast<EConsoleVariableFlags>(static_cast<uint32>(A) | static_cast<uint32>(B)); }
constexpr EConsoleVariableFlags operator&(EConsoleVariableFlags A, EConsoleVariableFlags B) { return static_cast<EConsoleVariableFlags>(static_cast<uint32>(A) & static_cast<uint32>(B)); }
constexpr EConsoleVariableFlags operator~(EConsoleVariableFlags A) { return static_cast<EConsoleVariableFlags>(~static_cast<uint32>(A)); }

DECLARE_DELEGATE(FConsoleCommandDelegate);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithArgsDelegate, const TArray<FString>&);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithWorldDelegate, UWorld*);
DECLARE_DELEGATE_TwoParams(FConsoleCommandWithWorldAndArgsDelegate, const TArray<FString>&, UWorld*);
DECLARE_DELEGATE_TwoParams(FConsoleCommandWithArgsAndOutputDeviceDelegate, const TArray<FString>&, FOutputDevice&);
DECLARE_DELEGATE_ThreeParams(FConsoleCommandWithWorldArgsAndOutputDeviceDelegate, const TArray<FString>&, UWorld*, FOutputDevice&);
DECLARE_DELEGATE_OneParam(FConsoleCommandWithOutputDeviceDelegate, FOutputDevice&);
DECLARE_MULTICAST_DELEGATE_OneParam(FConsoleVariableMulticastDelegate, IConsoleVariable*);

class IConsoleObject
{
public:
	IConsoleObject() = default;
	IConsoleObject(const IConsoleObject&) = delete;
	IConsoleObject& operator=(const IConsoleObject&) = delete;
	virtual ~IConsoleObject() = default;

	virtual const TCHAR* GetHelp() const = 0;
	virtual void SetHelp(const TCHAR* Value) = 0;
	virtual EConsoleVariableFlags GetFlags() const = 0;
	// Replaces every flag, the set-by byte included.
	virtual void SetFlags(EConsoleVariableFlags Value) = 0;
	void ClearFlags(EConsoleVariableFlags Value) { SetFlags(GetFlags() & ~Value); }
	// True when any of the given flags is set.
	bool TestFlags(EConsoleVariableFlags Value) const { return (GetFlags() & Value) != 0; }

	virtual IConsoleVariable* AsVariable() { return nullptr; }
	virtual IConsoleCommand* AsCommand() { return nullptr; }
	virtual bool IsVariableBool() const { return false; }
	virtual bool IsVariableInt() const { return false; }
	virtual bool IsVariableFloat() const { return false; }
	virtual bool IsVariableString() const { return false; }

	// The module active when the object was last registered; empty when none could be told.
	virtual const FString& GetRegisteringModuleName() const = 0;
};

using FConsoleObjectVisitor = TFunction<void(const TCHAR* Name, IConsoleObject* Object)>;

// Values convert between kinds: a bool is 1/0 as a number and "true"/"false" as text; text sets a
// bool as FString::ToBool reads it, an int32 as FCString::Atoi and a float as FCString::Atof read it
// (the leading number, saturated; anything unreadable is 0). A float's text is the shortest that
// reads back as the same float.
class IConsoleVariable : public IConsoleObject
{
public:
	// Set-by priority applies to every Set; a refused set is logged to LogConsoleManager.
	virtual void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	virtual void Set(bool InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	virtual void Set(int32 InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;
	virtual void Set(float InValue, EConsoleVariableFlags SetBy = ECVF_SetByCode) = 0;

	virtual int32 GetInt() const = 0;
	virtual float GetFloat() const = 0;
	virtual bool GetBool() const = 0;
	virtual FString GetString() const = 0;
	// The text of the value given at registration, whatever was set since.
	virtual FString GetDefaultValue() const = 0;

	// Broadcast after every accepted set, whether or not the value changed.
	virtual FConsoleVariableMulticastDelegate& OnChangedDelegate() = 0;

	IConsoleVariable* AsVariable() override { return this; }
};

class IConsoleCommand : public IConsoleObject
{
public:
	// False when nothing handled it: the command is unregistered or its delegate is unbound.
	virtual bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) = 0;

	IConsoleCommand* AsCommand() override { return this; }
};

// While it lives, console objects registered on this thread record ModuleName as their module
// (the innermost scope wins). Without a scope, a registration records the module of the source
// file that made it: the folder holding that file's Public/ or Private/ folder (Platform/Engine/
// Private/X.cpp gives "Engine"), so static registrations in a library carry that library's name.
class FConsoleManagerModuleScope
{
public:
	explicit FConsoleManagerModuleScope(const TCHAR* ModuleName);
	~FConsoleManagerModuleScope();
	FConsoleManagerModuleScope(const FConsoleManagerModuleScope&) = delete;
	FConsoleManagerModuleScope& operator=(const FConsoleManagerModuleScope&) = delete;

	// The innermost scope's module on this thread, or null.
	static const FString* Current();

private:
	FString ModuleName;
	FConsoleManagerModuleScope* Outer = nullptr;
};

#if defined(__cpp_lib_source_location)
using FConsoleSourceLocation = std::source_location;
#else
// The registering file at the call site, for compilers whose standard library leaves std::source_location
// out (clang before 15 lacks the builtin that libstdc++'s needs); the file is all the manager reads.
struct FConsoleSourceLocation
{
	static constexpr FConsoleSourceLocation current(const char* File = __builtin_FILE()) noexcept { return FConsoleSourceLocation(File); }
	constexpr const char* file_name() const noexcept { return File; }

private:
	constexpr explicit FConsoleSourceLocation(const char* InFile) : File(InFile) {}
	const char* File;
};
#endif

class IConsoleManager
{
public:
	using FSourceLocation = FConsoleSourceLocation;

	// The process's manager, made on first use (safe from static initialisation).
	static IConsoleManager& Get();
	// A manager of its own, empty, apart from the process's: for hosts and tests.
	[[nodiscard]] static TUniquePtr<IConsoleManager> CreateStandalone();

	IConsoleManager() = default;
	IConsoleManager(const IConsoleManager&) = delete;
	IConsoleManager& operator=(const IConsoleManager&) = delete;
	virtual ~IConsoleManager() = default;

	// Registration returns null when a registered (not unregistered) object holds the name, or the
	// name is empty. The set-by byte and ECVF_Unregistered are ignored in Flags. Over an unregistered
	// object of the same kind the object is revived with the new help, flags and default; a variable
	// unregistered with bKeepState keeps a value that was set after its registration. Over one of another kind a new object takes the name and the old one
	// leaves lookup and enumeration (it stays valid).
	// Where is left defaulted: it is the registering source file (see FConsoleManagerModuleScope).
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, bool DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddVariable(Name, Help, Flags, FVariableDefinition<bool>{DefaultValue, nullptr}, Where);
	}
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, int32 DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddVariable(Name, Help, Flags, FVariableDefinition<int32>{DefaultValue, nullptr}, Where);
	}
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, float DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddVariable(Name, Help, Flags, FVariableDefinition<float>{DefaultValue, nullptr}, Where);
	}
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const TCHAR* DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddVariable(Name, Help, Flags, FVariableDefinition<FString>{FString(DefaultValue), nullptr}, Where);
	}
	IConsoleVariable* RegisterConsoleVariable(const TCHAR* Name, const FString& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddVariable(Name, Help, Flags, FVariableDefinition<FString>{DefaultValue, nullptr}, Where);
	}

	// The variable reads and writes RefValue, whose value at registration is the default. Once the
	// variable is unregistered it holds a copy and no longer touches RefValue.
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, bool& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddVariable(Name, Help, Flags, FVariableDefinition<bool>{RefValue, &RefValue}, Where);
	}
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, int32& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddVariable(Name, Help, Flags, FVariableDefinition<int32>{RefValue, &RefValue}, Where);
	}
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, float& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddVariable(Name, Help, Flags, FVariableDefinition<float>{RefValue, &RefValue}, Where);
	}
	IConsoleVariable* RegisterConsoleVariableRef(const TCHAR* Name, FString& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddVariable(Name, Help, Flags, FVariableDefinition<FString>{RefValue, &RefValue}, Where);
	}

	// A command's Execute calls the delegate with what its shape takes of (Args, World, OutputDevice).
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandDelegate& Command, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddCommand(Name, Help, WrapHandler(Command, [](const FConsoleCommandDelegate& D, const TArray<FString>&, UWorld*, FOutputDevice&) { D.Execute(); }), Flags, Where);
	}
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsDelegate& Command, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddCommand(Name, Help, WrapHandler(Command, [](const FConsoleCommandWithArgsDelegate& D, const TArray<FString>& Args, UWorld*, FOutputDevice&) { D.Execute(Args); }), Flags, Where);
	}
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldDelegate& Command, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddCommand(Name, Help, WrapHandler(Command, [](const FConsoleCommandWithWorldDelegate& D, const TArray<FString>&, UWorld* World, FOutputDevice&) { D.Execute(World); }), Flags, Where);
	}
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddCommand(Name, Help, WrapHandler(Command, [](const FConsoleCommandWithWorldAndArgsDelegate& D, const TArray<FString>& Args, UWorld* World, FOutputDevice&) { D.Execute(Args, World); }), Flags, Where);
	}
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithArgsAndOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddCommand(Name, Help, WrapHandler(Command, [](const FConsoleCommandWithArgsAndOutputDeviceDelegate& D, const TArray<FString>& Args, UWorld*, FOutputDevice& Out) { D.Execute(Args, Out); }), Flags, Where);
	}
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddCommand(Name, Help, WrapHandler(Command, [](const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& D, const TArray<FString>& Args, UWorld* World, FOutputDevice& Out) { D.Execute(Args, World, Out); }), Flags, Where);
	}
	IConsoleCommand* RegisterConsoleCommand(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default, const FSourceLocation& Where = FSourceLocation::current())
	{
		return AddCommand(Name, Help, WrapHandler(Command, [](const FConsoleCommandWithOutputDeviceDelegate& D, const TArray<FString>&, UWorld*, FOutputDevice& Out) { D.Execute(Out); }), Flags, Where);
	}

	// Flags the object ECVF_Unregistered and a command drops its delegate (Execute returns false from
	// then on). With bKeepState the object stays findable and enumerable and a later registration of
	// the name revives it keeping a variable's value; without, the name is free (see above).
	// Unknown or foreign objects are ignored.
	virtual void UnregisterConsoleObject(IConsoleObject* ConsoleObject, bool bKeepState = true) = 0;
	virtual void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState = true) = 0;

	// Ignores case; unregistered objects are found too (test ECVF_Unregistered). The frequent-call
	// tracking of the engine is not kept: bTrackFrequentCalls changes nothing.
	virtual IConsoleObject* FindConsoleObject(const TCHAR* Name, bool bTrackFrequentCalls = true) const = 0;
	// As FindConsoleObject, but null for a command.
	virtual IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool bTrackFrequentCalls = true) const = 0;
	// True when a registered (not unregistered) object holds the name, ignoring case.
	virtual bool IsNameRegistered(const TCHAR* Name) const = 0;

	// Visits, in registration order and unregistered ones included, every object whose name starts
	// with (or contains) the text, ignoring case; the name is passed as registered. Objects that the
	// visitor registers are not visited by the same call.
	virtual void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith = TEXT("")) const = 0;
	virtual void ForEachConsoleObjectThatContains(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatContains) const = 0;

	// A line typed into the engine console; false when its first word names no registered object.
	// Words are separated by spaces, tabs and line breaks; quotes and backslashes are ordinary
	// characters and stay in the words as typed. The first word is the name. Printed:
	// - «name» on a variable: `name = "value"` (the name as registered);
	// - «name ?», on a variable or command: its help text, or `name has no help text.`;
	// - «name value» on a variable: the rest of the line after the name, trimmed, one pair of outer
	//   quotes dropped, then one leading '=' dropped, is set with ECVF_SetByConsole; then `name = "value"`;
	//   on a read-only one `name is read-only.` and nothing is set; a set refused for its priority
	//   prints the refusal that Set logs;
	// - «name args…» on a command: it runs with the words after the name, quotes and all, and the
	//   result is its Execute's.
	virtual bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) = 0;

	// The engine's sinks react to variable changes once a frame; nothing here needs them.
	virtual void CallAllConsoleVariableSinks() {}

protected:
	using FCommandHandler = TFunction<bool(const TArray<FString>&, UWorld*, FOutputDevice&)>;

	template <typename T>
	struct FVariableDefinition
	{
		T Default;
		T* Ref = nullptr;
	};

	virtual IConsoleVariable* AddVariable(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FVariableDefinition<bool> Definition, const FSourceLocation& Where) = 0;
	virtual IConsoleVariable* AddVariable(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FVariableDefinition<int32> Definition, const FSourceLocation& Where) = 0;
	virtual IConsoleVariable* AddVariable(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FVariableDefinition<float> Definition, const FSourceLocation& Where) = 0;
	virtual IConsoleVariable* AddVariable(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FVariableDefinition<FString> Definition, const FSourceLocation& Where) = 0;
	virtual IConsoleCommand* AddCommand(const TCHAR* Name, const TCHAR* Help, FCommandHandler Handler, uint32 Flags, const FSourceLocation& Where) = 0;

private:
	template <typename DelegateType, typename CallType>
	static FCommandHandler WrapHandler(const DelegateType& Delegate, CallType Call)
	{
		return [Delegate, Call](const TArray<FString>& Args, UWorld* World, FOutputDevice& Out)
		{
			if (!Delegate.IsBound())
			{
				return false;
			}
			Call(Delegate, Args, World, Out);
			return true;
		};
	}
};

// Static registration: registers with IConsoleManager::Get() when constructed and unregisters
// (keeping state) when destroyed.
class FAutoConsoleObject
{
public:
	FAutoConsoleObject(const FAutoConsoleObject&) = delete;
	FAutoConsoleObject& operator=(const FAutoConsoleObject&) = delete;
	~FAutoConsoleObject()
	{
		if (Target)
		{
			IConsoleManager::Get().UnregisterConsoleObject(Target);
		}
	}

	// Null when the name was already taken.
	IConsoleVariable* AsVariable() const { return Target ? Target->AsVariable() : nullptr; }
	IConsoleCommand* AsCommand() const { return Target ? Target->AsCommand() : nullptr; }

protected:
	explicit FAutoConsoleObject(IConsoleObject* InTarget) : Target(InTarget) {}

	IConsoleObject* Target = nullptr;
};

template <typename T>
class TAutoConsoleVariable : public FAutoConsoleObject
{
	static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int32> || std::is_same_v<T, float> || std::is_same_v<T, FString>,
		"Console variables hold bool, int32, float or FString");

public:
	// A name that is already taken is a programmer error.
	TAutoConsoleVariable(const TCHAR* Name, const T& DefaultValue, const TCHAR* Help, uint32 Flags = ECVF_Default,
		const IConsoleManager::FSourceLocation& Where = IConsoleManager::FSourceLocation::current())
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariable(Name, DefaultValue, Help, Flags, Where))
	{
		check(Target);
	}

	T GetValueOnGameThread() const
	{
		IConsoleVariable* Variable = AsVariable();
		if constexpr (std::is_same_v<T, bool>) { return Variable->GetBool(); }
		else if constexpr (std::is_same_v<T, int32>) { return Variable->GetInt(); }
		else if constexpr (std::is_same_v<T, float>) { return Variable->GetFloat(); }
		else { return Variable->GetString(); }
	}

	IConsoleVariable* operator->() const { return AsVariable(); }
};

class FAutoConsoleVariableRef : public FAutoConsoleObject
{
public:
	template <typename T>
		requires(std::is_same_v<T, bool> || std::is_same_v<T, int32> || std::is_same_v<T, float> || std::is_same_v<T, FString>)
	FAutoConsoleVariableRef(const TCHAR* Name, T& RefValue, const TCHAR* Help, uint32 Flags = ECVF_Default,
		const IConsoleManager::FSourceLocation& Where = IConsoleManager::FSourceLocation::current())
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleVariableRef(Name, RefValue, Help, Flags, Where))
	{
	}

	IConsoleVariable* operator->() const { return AsVariable(); }
};

class FAutoConsoleCommand : public FAutoConsoleObject
{
public:
	template <typename DelegateType>
		requires(std::is_same_v<DelegateType, FConsoleCommandDelegate> || std::is_same_v<DelegateType, FConsoleCommandWithArgsDelegate>
			|| std::is_same_v<DelegateType, FConsoleCommandWithWorldAndArgsDelegate> || std::is_same_v<DelegateType, FConsoleCommandWithArgsAndOutputDeviceDelegate>
			|| std::is_same_v<DelegateType, FConsoleCommandWithWorldArgsAndOutputDeviceDelegate>)
	FAutoConsoleCommand(const TCHAR* Name, const TCHAR* Help, const DelegateType& Command, uint32 Flags = ECVF_Default,
		const IConsoleManager::FSourceLocation& Where = IConsoleManager::FSourceLocation::current())
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags, Where))
	{
	}
};

class FAutoConsoleCommandWithWorld : public FAutoConsoleObject
{
public:
	FAutoConsoleCommandWithWorld(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldDelegate& Command, uint32 Flags = ECVF_Default,
		const IConsoleManager::FSourceLocation& Where = IConsoleManager::FSourceLocation::current())
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags, Where))
	{
	}
};

class FAutoConsoleCommandWithWorldAndArgs : public FAutoConsoleObject
{
public:
	FAutoConsoleCommandWithWorldAndArgs(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldAndArgsDelegate& Command, uint32 Flags = ECVF_Default,
		const IConsoleManager::FSourceLocation& Where = IConsoleManager::FSourceLocation::current())
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags, Where))
	{
	}
};

class FAutoConsoleCommandWithWorldArgsAndOutputDevice : public FAutoConsoleObject
{
public:
	FAutoConsoleCommandWithWorldArgsAndOutputDevice(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithWorldArgsAndOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default,
		const IConsoleManager::FSourceLocation& Where = IConsoleManager::FSourceLocation::current())
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags, Where))
	{
	}
};

class FAutoConsoleCommandWithOutputDevice : public FAutoConsoleObject
{
public:
	FAutoConsoleCommandWithOutputDevice(const TCHAR* Name, const TCHAR* Help, const FConsoleCommandWithOutputDeviceDelegate& Command, uint32 Flags = ECVF_Default,
		const IConsoleManager::FSourceLocation& Where = IConsoleManager::FSourceLocation::current())
		: FAutoConsoleObject(IConsoleManager::Get().RegisterConsoleCommand(Name, Help, Command, Flags, Where))
	{
	}
};
