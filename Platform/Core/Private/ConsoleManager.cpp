/*
 * Keeps the named console variables and commands and runs typed input against them. Registration
 * passes through ClaimName, which refuses a live name, revives an unregistered object of the same
 * kind or clears the way for a new one. Each typed write to a variable goes through Assign, which
 * compares set-by priorities, stores the value and then notifies listeners. Unregistering marks an
 * object and cuts its ties to outside data and handlers but does not destroy it, so pointers
 * handed out last as long as the manager.
 */
#include "HAL/IConsoleManager.h"

#include "Containers/Map.h"
#include "Logging/LogMacros.h"
#include "Misc/CString.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace
{
	using FCommandHandler = TFunction<bool(const TArray<FString>&, UWorld*, FOutputDevice&)>;

	// The priority sits in the top byte of the flags, so 0x08000000 shifts down to 8 and reads
	// "Commandline". A new level needs a case here or messages call it "Unknown".
	const TCHAR* SetByName(uint32 Flags)
	{
		switch ((Flags & ECVF_SetByMask) >> 24)
		{
		case 0x0: return TEXT("Constructor");
		case 0x1: return TEXT("Scalability");
		case 0x2: return TEXT("GameSetting");
		case 0x3: return TEXT("ProjectSetting");
		case 0x4: return TEXT("SystemSettingsIni");
		case 0x5: return TEXT("DeviceProfile");
		case 0x6: return TEXT("GameOverride");
		case 0x7: return TEXT("ConsoleVariablesIni");
		case 0x8: return TEXT("Commandline");
		case 0x9: return TEXT("Code");
		case 0xA: return TEXT("Console");
		default: return TEXT("Unknown");
		}
	}

	// Casting a NaN or an out-of-range number to an integer is undefined in C++, so those cases
	// are settled first: 3e9 gives 2147483647, while 2.9 just drops its fraction and gives 2.
	// Double is used because it holds both int32 limits exactly.
	int32 ClampToInt32(double Value)
	{
		if (std::isnan(Value))
		{
			return 0;
		}
		if (Value >= static_cast<double>(std::numeric_limits<int32>::max()))
		{
			return std::numeric_limits<int32>::max();
		}
		if (Value <= static_cast<double>(std::numeric_limits<int32>::min()))
		{
			return std::numeric_limits<int32>::min();
		}
		return static_cast<int32>(Value);
	}

	FString BoolText(bool bValue) { return FString(bValue ? TEXT("true") : TEXT("false")); }

	// Conversions of every value kind into the kind T a variable holds, and out of it.
	template <typename T> struct TValueKind;

	template <>
	struct TValueKind<bool>
	{
		static bool From(bool V) { return V; }
		static bool From(int32 V) { return V != 0; }
		static bool From(float V) { return V != 0.0f; }
		static bool From(const FString& V) { return V.ToBool(); }
		static FString ToText(bool V) { return BoolText(V); }
		static int32 ToInt(bool V) { return V ? 1 : 0; }
		static float ToFloat(bool V) { return V ? 1.0f : 0.0f; }
		static bool ToBool(bool V) { return V; }
	};

	// Text is read by Atoi, so "12abc" gives 12 and text without a leading number gives 0.
	template <>
	struct TValueKind<int32>
	{
		static int32 From(bool V) { return V ? 1 : 0; }
		static int32 From(int32 V) { return V; }
		static int32 From(float V) { return ClampToInt32(V); }
		static int32 From(const FString& V) { return FCString::Atoi(*V); }
		static FString ToText(int32 V) { return LexToString(V); }
		static int32 ToInt(int32 V) { return V; }
		static float ToFloat(int32 V) { return static_cast<float>(V); }
		static bool ToBool(int32 V) { return V != 0; }
	};

	template <>
	struct TValueKind<float>
	{
		static float From(bool V) { return V ? 1.0f : 0.0f; }
		static float From(int32 V) { return static_cast<float>(V); }
		static float From(float V) { return V; }
		static float From(const FString& V) { return FCString::Atof(*V); }
		static FString ToText(float V) { return LexToString(V); }
		static int32 ToInt(float V) { return ClampToInt32(V); }
		static float ToFloat(float V) { return V; }
		static bool ToBool(float V) { return V != 0.0f; }
	};

	// Conversions go by way of the text, so they need not agree with each other: true is stored as
	// "true", which GetInt then reads as 0.
	template <>
	struct TValueKind<FString>
	{
		static FString From(bool V) { return BoolText(V); }
		static FString From(int32 V) { return LexToString(V); }
		static FString From(float V) { return LexToString(V); }
		static FString From(const FString& V) { return V; }
		static FString ToText(const FString& V) { return V; }
		static int32 ToInt(const FString& V) { return FCString::Atoi(*V); }
		static float ToFloat(const FString& V) { return FCString::Atof(*V); }
		static bool ToBool(const FString& V) { return V.ToBool(); }
	};

	enum class EObjectKind : uint8 { Bool, Int, Float, String, Command };

	// Whatever is not bool, int32 or float counts as String. A new variable type needs its own
	// branch, because the cast in AddVariableOf trusts this kind to identify T.
	template <typename T>
	constexpr EObjectKind KindOf()
	{
		if constexpr (std::is_same_v<T, bool>) { return EObjectKind::Bool; }
		else if constexpr (std::is_same_v<T, int32>) { return EObjectKind::Int; }
		else if constexpr (std::is_same_v<T, float>) { return EObjectKind::Float; }
		else { return EObjectKind::String; }
	}

	// State common to variables and commands, reachable through FEntry::Core without knowing which
	// of the two the object is.
	struct FObjectCore
	{
		FString Name;
		FString Help;
		FString Module;
		// Holds the plain flags and the set-by priority in one word, so writers must mask the part
		// they mean to keep.
		uint32 Flags = ECVF_Default;
		// Chosen by the last unregistration: whether a revival keeps a variable's value.
		bool bKeepState = true;
	};

	template <typename InterfaceType>
	class TConsoleObject : public InterfaceType
	{
	public:
		// Points into Core.Help, so the pointer lasts only until SetHelp or a new registration
		// changes the text.
		const TCHAR* GetHelp() const override { return *Core.Help; }
		void SetHelp(const TCHAR* Value) override { Core.Help = FString(Value); }
		EConsoleVariableFlags GetFlags() const override { return static_cast<EConsoleVariableFlags>(Core.Flags); }
		void SetFlags(EConsoleVariableFlags Value) override { Core.Flags = Value; }
		const FString& GetRegisteringModuleName() const override { return Core.Module; }

		FObjectCore Core;
	};

	// The part of a variable that does not depend on its value type, which lets the manager set
	// text and detach without knowing T.
	class FConsoleVariableBase : public TConsoleObject<IConsoleVariable>
	{
	public:
		// False when refused for its priority; the refusal is logged and written to OutRefusal.
		virtual bool SetText(const FString& Value, EConsoleVariableFlags SetBy, FString* OutRefusal) = 0;
		// From now on the variable holds its own copy instead of a referenced value.
		virtual void Detach() = 0;

		FString GetDefaultValue() const override { return DefaultText; }
		FConsoleVariableMulticastDelegate& OnChangedDelegate() override { return OnChanged; }

	protected:
		// An equal priority is admitted, so the console can change its own earlier value, while
		// Code (0x9) is refused after Console (0xA).
		bool Admits(EConsoleVariableFlags SetBy) const { return (SetBy & ECVF_SetByMask) >= (Core.Flags & ECVF_SetByMask); }

		// Runs before anything is changed, so the flags and GetString() still describe the value
		// that stays.
		void Refuse(EConsoleVariableFlags SetBy, const FString& Requested, FString* OutRefusal) const
		{
			const FString Refusal = FString::Printf(TEXT("Setting %s to \"%s\" by %s was refused: it was last set by %s, which has a higher priority. It stays \"%s\"."),
				*Core.Name, *Requested, SetByName(SetBy), SetByName(Core.Flags), *GetString());
			UE_LOG(LogConsoleManager, Log, TEXT("%s"), *Refusal);
			if (OutRefusal)
			{
				*OutRefusal = Refusal;
			}
		}

		// Must follow the store, since listeners read the new value through the variable. The
		// plain flags survive and only the priority is replaced. Listeners are told even if the
		// value is the same as before.
		void Accepted(EConsoleVariableFlags SetBy)
		{
			Core.Flags = (Core.Flags & ECVF_FlagMask) | (SetBy & ECVF_SetByMask);
			OnChanged.Broadcast(this);
		}

		// Default of the latest registration as text; setting the variable does not change it.
		FString DefaultText;
		FConsoleVariableMulticastDelegate OnChanged;
	};

	// Value points either at OwnValue or at a variable of the registering code, and reads and
	// writes go through it. A direct change of the referenced variable is thus seen at once, but
	// with no priority check or broadcast. The referenced variable must live until Detach.
	template <typename T>
	class TConsoleVariable final : public FConsoleVariableBase
	{
		using FKind = TValueKind<T>;

	public:
		TConsoleVariable(const T& Default, T* Ref)
		{
			Reset(Default, Ref);
		}

		// A registration over this unregistered variable; bKeepValue keeps the value it had.
		void Revive(const T& Default, T* Ref, bool bKeepValue)
		{
			if (!bKeepValue)
			{
				Reset(Default, Ref);
				return;
			}
			// Taken out before Value moves to the new reference, which then receives it in place
			// of the default. If 5 was kept and the default is 3, Ref reads 5 while the default
			// text says 3.
			const T Kept = *Value;
			OwnValue = Kept;
			Value = Ref ? Ref : &OwnValue;
			*Value = Kept;
			DefaultText = FKind::ToText(Default);
		}

		void Set(const TCHAR* InValue, EConsoleVariableFlags SetBy) override { SetText(FString(InValue), SetBy, nullptr); }
		void Set(bool InValue, EConsoleVariableFlags SetBy) override { Assign(InValue, SetBy, nullptr); }
		void Set(int32 InValue, EConsoleVariableFlags SetBy) override { Assign(InValue, SetBy, nullptr); }
		void Set(float InValue, EConsoleVariableFlags SetBy) override { Assign(InValue, SetBy, nullptr); }
		bool SetText(const FString& InValue, EConsoleVariableFlags SetBy, FString* OutRefusal) override { return Assign(InValue, SetBy, OutRefusal); }

		int32 GetInt() const override { return FKind::ToInt(*Value); }
		float GetFloat() const override { return FKind::ToFloat(*Value); }
		bool GetBool() const override { return FKind::ToBool(*Value); }
		FString GetString() const override { return FKind::ToText(*Value); }

		bool IsVariableBool() const override { return std::is_same_v<T, bool>; }
		bool IsVariableInt() const override { return std::is_same_v<T, int32>; }
		bool IsVariableFloat() const override { return std::is_same_v<T, float>; }
		bool IsVariableString() const override { return std::is_same_v<T, FString>; }

		// Called on unregistration, after which the referenced variable may go away while holders
		// of this object can still read the last value.
		void Detach() override
		{
			if (Value != &OwnValue)
			{
				OwnValue = *Value;
				Value = &OwnValue;
			}
		}

	private:
		// Writes the default through Ref as well, replacing what the referenced variable held. It
		// neither touches the flags nor notifies listeners; Describe sets the flags afterwards.
		void Reset(const T& Default, T* Ref)
		{
			OwnValue = Default;
			Value = Ref ? Ref : &OwnValue;
			*Value = Default;
			DefaultText = FKind::ToText(Default);
		}

		// The one path for all Set overloads. The priority check precedes the conversion and
		// store, so a refused write leaves value and flags as they were.
		template <typename SourceType>
		bool Assign(const SourceType& InValue, EConsoleVariableFlags SetBy, FString* OutRefusal)
		{
			if (!Admits(SetBy))
			{
				Refuse(SetBy, TValueKind<SourceType>::ToText(InValue), OutRefusal);
				return false;
			}
			*Value = FKind::From(InValue);
			Accepted(SetBy);
			return true;
		}

		T OwnValue{};
		T* Value = &OwnValue;
	};

	// After Unbind the object still exists but Execute returns false.
	class FConsoleCommand final : public TConsoleObject<IConsoleCommand>
	{
	public:
		explicit FConsoleCommand(FCommandHandler InHandler) { Bind(std::move(InHandler)); }

		bool Execute(const TArray<FString>& Args, UWorld* InWorld, FOutputDevice& OutputDevice) override
		{
			// Held for the call: the handler may unregister or re-register its own command.
			const std::shared_ptr<const FCommandHandler> Held = Handler;
			return Held && Held->IsSet() && (*Held)(Args, InWorld, OutputDevice);
		}

		// Makes a new shared function and leaves the old one alone, so a call already running
		// keeps the handler it started with.
		void Bind(FCommandHandler InHandler) { Handler = std::make_shared<const FCommandHandler>(std::move(InHandler)); }
		void Unbind() { Handler.reset(); }

	private:
		std::shared_ptr<const FCommandHandler> Handler;
	};

	struct FWord
	{
		FString Text;
		// Index just past the word in the original line, from which the untouched rest can be
		// taken.
		int32 End = 0;
	};

	// The engine console separates words at spaces, tabs and line breaks only. Quotes and backslashes are
	// ordinary characters here and stay in the words as typed: a command that takes quoted text reads its
	// words itself.
	bool IsWordBreak(TCHAR C)
	{
		return C == u' ' || C == u'\t' || C == u'\r' || C == u'\n';
	}

	// Runs of breaks produce no empty words. For two spaces followed by "a b" the words are "a"
	// with End 3 and "b" with End 5.
	TArray<FWord> SplitWords(const FString& Line)
	{
		TArray<FWord> Words;
		const int32 Len = Line.Len();
		int32 I = 0;
		while (true)
		{
			while (I < Len && IsWordBreak(Line[I]))
			{
				++I;
			}
			if (I >= Len)
			{
				return Words;
			}
			const int32 Start = I;
			while (I < Len && !IsWordBreak(Line[I]))
			{
				++I;
			}
			FWord& Word = Words.AddDefaulted_GetRef();
			Word.Text = Line.Mid(Start, I - Start);
			Word.End = I;
		}
	}

	// The value typed after a variable's name: trimmed, one pair of surrounding quotes dropped, then one
	// leading '=' (left over from a line copied out of a configuration file).
	FString ParseValue(const FString& Text)
	{
		FString Value = Text.TrimStartAndEnd();
		// A single character is taken literally, so a lone '=' or quote can be a value.
		if (Value.Len() < 2)
		{
			return Value;
		}
		// The order matters: "=5" inside quotes becomes 5, but ="5" starts with '=', so its quotes
		// stay in the value.
		if (Value[0] == u'"' && Value[Value.Len() - 1] == u'"')
		{
			Value = Value.Mid(1, Value.Len() - 2);
		}
		if (!Value.IsEmpty() && Value[0] == u'=')
		{
			Value.RemoveAt(0);
		}
		return Value;
	}

	// Kept per thread, so a scope opened on one thread does not label registrations made on
	// another.
	thread_local FConsoleManagerModuleScope* GInnermostModuleScope = nullptr;

	// The folder that holds the file's last Public/ or Private/ folder; empty without one.
	FString ModuleOfSourceFile(const char* File)
	{
		// A null file counts as an empty path and yields no module. Both kinds of slash separate
		// folders, so Engine/Core/Private/X.cpp gives "Core".
		const std::string_view Path(File ? File : "");
		TArray<std::string_view> Parts;
		size_t Start = 0;
		for (size_t I = 0; I <= Path.size(); ++I)
		{
			if (I == Path.size() || Path[I] == '/' || Path[I] == '\\')
			{
				Parts.Add(Path.substr(Start, I - Start));
				Start = I + 1;
			}
		}
		// The last part is the file itself.
		for (int32 I = Parts.Num() - 2; I >= 1; --I)
		{
			if (Parts[I] == "Public" || Parts[I] == "Private")
			{
				return Parts[I - 1].empty() ? FString() : FString::FromUtf8(Parts[I - 1]);
			}
		}
		return FString();
	}

	// Entries owns the objects; Listings, ByName and ByObject are views of them that have to be
	// kept in step with it.
	class FConsoleManager final : public IConsoleManager
	{
	public:
		void UnregisterConsoleObject(IConsoleObject* ConsoleObject, bool bKeepState) override
		{
			// Searching by address also finds objects that have lost their name. A null or foreign
			// pointer is not in the map and is ignored.
			const auto Found = ByObject.find(ConsoleObject);
			if (Found == ByObject.end())
			{
				return;
			}
			FEntry& Entry = *Found->second;
			Entry.Core->Flags |= ECVF_Unregistered;
			Entry.Core->bKeepState = bKeepState;
			if (Entry.Variable)
			{
				Entry.Variable->Detach();
			}
			if (Entry.Command)
			{
				Entry.Command->Unbind();
			}
			// Without kept state the name is free again: the object stays alive (callers may hold it)
			// but is neither found nor listed, so a later registration of the name makes a new object.
			if (!bKeepState && Entry.bListed)
			{
				Unlist(Entry);
			}
		}

		void UnregisterConsoleObject(const TCHAR* Name, bool bKeepState) override
		{
			UnregisterConsoleObject(FindConsoleObject(Name, false), bKeepState);
		}

		// Also returns an unregistered object whose state was kept, since it still holds its name.
		// IsNameRegistered tells the two apart.
		IConsoleObject* FindConsoleObject(const TCHAR* Name, bool) const override
		{
			const FEntry* Entry = Find(Name);
			return Entry ? Entry->Object.Get() : nullptr;
		}

		IConsoleVariable* FindConsoleVariable(const TCHAR* Name, bool) const override
		{
			const FEntry* Entry = Find(Name);
			return Entry ? Entry->Variable : nullptr;
		}

		bool IsNameRegistered(const TCHAR* Name) const override
		{
			const FEntry* Entry = Find(Name);
			return Entry && (Entry->Core->Flags & ECVF_Unregistered) == 0;
		}

		void ForEachConsoleObjectThatStartsWith(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatStartsWith) const override
		{
			const FString Prefix(ThatStartsWith);
			if (Prefix.IsEmpty())
			{
				Visit(Visitor, [](const FEntry&) { return true; });
				return;
			}
			Visit(Visitor, [&Prefix](const FEntry& Entry) { return Entry.Core->Name.StartsWith(Prefix, ESearchCase::IgnoreCase); });
		}

		void ForEachConsoleObjectThatContains(const FConsoleObjectVisitor& Visitor, const TCHAR* ThatContains) const override
		{
			const FString Part(ThatContains);
			Visit(Visitor, [&Part](const FEntry& Entry) { return Entry.Core->Name.Contains(Part, ESearchCase::IgnoreCase); });
		}

		// False means the line was not handled: it was blank, named nothing registered, or its
		// command returned false. A refused or read-only variable still gives true, since the line
		// was understood and answered.
		bool ProcessUserConsoleInput(const TCHAR* Input, FOutputDevice& Ar, UWorld* InWorld) override
		{
			const FString Line(Input);
			const TArray<FWord> Words = SplitWords(Line);
			if (Words.IsEmpty())
			{
				return false;
			}
			FEntry* Entry = FindMutable(*Words[0].Text);
			if (!Entry || (Entry->Core->Flags & ECVF_Unregistered) != 0)
			{
				return false;
			}
			// This reference stays good while handlers and listeners run, because entries and
			// their objects are not destroyed before the manager.
			const FString& Name = Entry->Core->Name;
			const auto PrintHelp = [&Ar, Entry, &Name]
			{
				const FString& Help = Entry->Core->Help;
				Ar.Log(Help.IsEmpty() ? FString::Printf(TEXT("%s has no help text."), *Name) : Help);
			};

			if (FConsoleVariableBase* Variable = Entry->Variable)
			{
				// Taken from the raw line, not from the words, so several spaces inside a text
				// value are preserved.
				const FString Rest = Line.RightChop(Words[0].End);
				if (Rest.TrimStartAndEnd().IsEmpty())
				{
					Ar.Log(FString::Printf(TEXT("%s = \"%s\""), *Name, *Variable->GetString()));
					return true;
				}
				const FString Value = ParseValue(Rest);
				// Tested after parsing, so a quoted "?" or "=?" asks for help as well.
				if (Value.Equals(TEXT("?")))
				{
					PrintHelp();
					return true;
				}
				// Only typed input is stopped here; the Set functions check the priority but not
				// this flag.
				if ((Entry->Core->Flags & ECVF_ReadOnly) != 0)
				{
					Ar.Log(FString::Printf(TEXT("%s is read-only."), *Name));
					return true;
				}
				FString Refusal;
				if (!Variable->SetText(Value, ECVF_SetByConsole, &Refusal))
				{
					Ar.Log(Refusal);
					return true;
				}
				// Read back from the variable, so the user sees the converted value: typing 3.7
				// into an int variable prints "3".
				Ar.Log(FString::Printf(TEXT("%s = \"%s\""), *Name, *Variable->GetString()));
				return true;
			}

			TArray<FString> Args;
			for (int32 I = 1; I < Words.Num(); ++I)
			{
				Args.Add(Words[I].Text);
			}
			// Only a lone "?" asks for help. With further words it is passed to the command like
			// any other argument.
			if (Args.Num() == 1 && Args[0].Equals(TEXT("?")))
			{
				PrintHelp();
				return true;
			}
			// An entry without a variable is a command, so Command is set here.
			return Entry->Command->Execute(Args, InWorld, Ar);
		}

	protected:
		// A virtual function cannot be a template, so each value type has its own overload, and
		// all of them forward to AddVariableOf.
		IConsoleVariable* AddVariable(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FVariableDefinition<bool> Definition, const FSourceLocation& Where) override
		{
			return AddVariableOf(Name, Help, Flags, Definition, Where);
		}
		IConsoleVariable* AddVariable(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FVariableDefinition<int32> Definition, const FSourceLocation& Where) override
		{
			return AddVariableOf(Name, Help, Flags, Definition, Where);
		}
		IConsoleVariable* AddVariable(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FVariableDefinition<float> Definition, const FSourceLocation& Where) override
		{
			return AddVariableOf(Name, Help, Flags, Definition, Where);
		}
		IConsoleVariable* AddVariable(const TCHAR* Name, const TCHAR* Help, uint32 Flags, FVariableDefinition<FString> Definition, const FSourceLocation& Where) override
		{
			return AddVariableOf(Name, Help, Flags, Definition, Where);
		}

		// Returns null when the name is empty or in use. Registering an unregistered command again
		// gives back the same object with a new handler, so older pointers to it work again.
		IConsoleCommand* AddCommand(const TCHAR* Name, const TCHAR* Help, FCommandHandler Handler, uint32 Flags, const FSourceLocation& Where) override
		{
			FEntry* Existing = nullptr;
			if (!ClaimName(Name, EObjectKind::Command, Existing))
			{
				return nullptr;
			}
			FConsoleCommand* Command = nullptr;
			if (Existing)
			{
				Command = Existing->Command;
				Command->Bind(std::move(Handler));
			}
			else
			{
				auto Made = std::make_unique<FConsoleCommand>(std::move(Handler));
				// Taken before ownership moves into the entry, which leaves Made empty.
				Command = Made.get();
				FEntry& Entry = AddEntry(Name, EObjectKind::Command, std::move(Made), Command->Core);
				Entry.Command = Command;
			}
			Describe(Command->Core, Help, Flags, 0, Where);
			return Command;
		}

	private:
		// Variable and Command are typed views of Object, and one of them is set, matching Kind.
		// Core points inside the same object.
		struct FEntry
		{
			EObjectKind Kind = EObjectKind::Command;
			TUniquePtr<IConsoleObject> Object;
			FObjectCore* Core = nullptr;
			FConsoleVariableBase* Variable = nullptr;
			FConsoleCommand* Command = nullptr;
			// False once an object of another kind took the name: out of lookup and enumeration.
			bool bListed = true;
			// Its place in Entries and Listings.
			int32 Index = 0;
		};

		// What a visit reads of each entry, side by side in registration order: a visit of every object
		// then reads one array instead of each entry and its object. Name is the object's own name, which
		// is set once, when its entry is made.
		struct FListing
		{
			const TCHAR* Name = nullptr;
			IConsoleObject* Object = nullptr;
			bool bListed = true;
		};

		// Changes three places that must agree. ByName is cleared by name, so calling this for an
		// entry that is already unlisted could drop a newer object that took the name; callers
		// check bListed or come from a name lookup.
		void Unlist(FEntry& Entry)
		{
			Entry.bListed = false;
			Listings[Entry.Index].bListed = false;
			ByName.Remove(Entry.Core->Name);
		}

		const FEntry* Find(const TCHAR* Name) const
		{
			if (!Name || !*Name)
			{
				return nullptr;
			}
			FEntry* const* Found = ByName.Find(FString(Name));
			return Found ? *Found : nullptr;
		}
		FEntry* FindMutable(const TCHAR* Name) { return const_cast<FEntry*>(Find(Name)); }

		// True when the name may be registered; OutRevived is the unregistered object of the same kind
		// that the registration takes over, if any.
		bool ClaimName(const TCHAR* Name, EObjectKind Kind, FEntry*& OutRevived)
		{
			OutRevived = nullptr;
			if (!Name || !*Name)
			{
				return false;
			}
			FEntry* Existing = FindMutable(Name);
			if (!Existing)
			{
				return true;
			}
			// A live name cannot be taken over, whatever its kind.
			if ((Existing->Core->Flags & ECVF_Unregistered) == 0)
			{
				return false;
			}
			if (Existing->Kind == Kind)
			{
				OutRevived = Existing;
				return true;
			}
			// The old object gives up the name but stays alive for those who hold it.
			Unlist(*Existing);
			return true;
		}

		// The order matters: Core.Name is set first because the listing keeps a pointer to its
		// characters, and the address of Object is read before ownership moves into the entry.
		FEntry& AddEntry(const TCHAR* Name, EObjectKind Kind, TUniquePtr<IConsoleObject> Object, FObjectCore& Core)
		{
			Core.Name = FString(Name);
			FEntry& Entry = *Entries.Add_GetRef(MakeUnique<FEntry>());
			Entry.Kind = Kind;
			Entry.Core = &Core;
			// Entries and Listings grow together, so one index serves both, as Visit relies on.
			Entry.Index = Entries.Num() - 1;
			Listings.Add(FListing{*Core.Name, Object.Get(), true});
			ByObject.emplace(Object.Get(), &Entry);
			Entry.Object = std::move(Object);
			ByName.Add(Core.Name, &Entry);
			return Entry;
		}

		// Clearing ECVF_Unregistered is what makes a revived object live again. The priority comes
		// from SetBy alone; any priority bits a caller passes in Flags are masked off.
		static void Describe(FObjectCore& Core, const TCHAR* Help, uint32 Flags, uint32 SetBy, const FSourceLocation& Where)
		{
			Core.Help = FString(Help);
			Core.Flags = (Flags & ECVF_FlagMask & ~uint32(ECVF_Unregistered)) | (SetBy & ECVF_SetByMask);
			Core.bKeepState = true;
			// An open module scope takes precedence over the module worked out from the source
			// path.
			const FString* ScopedModule = FConsoleManagerModuleScope::Current();
			Core.Module = ScopedModule ? *ScopedModule : ModuleOfSourceFile(Where.file_name());
		}

		template <typename T>
		IConsoleVariable* AddVariableOf(const TCHAR* Name, const TCHAR* Help, uint32 Flags, const FVariableDefinition<T>& Definition, const FSourceLocation& Where)
		{
			FEntry* Existing = nullptr;
			if (!ClaimName(Name, KindOf<T>(), Existing))
			{
				return nullptr;
			}
			TConsoleVariable<T>* Variable = nullptr;
			if (Existing)
			{
				// The kind matched, so the object is a TConsoleVariable<T>.
				Variable = static_cast<TConsoleVariable<T>*>(Existing->Variable);
				// Read before Describe overwrites the flags.
				const uint32 KeptSetBy = Variable->Core.Flags & ECVF_SetByMask;
				// A value is kept only if something set it above constructor priority. A variable
				// that still had priority 0 takes the new default instead.
				const bool bKeepValue = Variable->Core.bKeepState && KeptSetBy != 0;
				Variable->Revive(Definition.Default, Definition.Ref, bKeepValue);
				Describe(Variable->Core, Help, Flags, bKeepValue ? KeptSetBy : 0, Where);
				return Variable;
			}
			auto Made = std::make_unique<TConsoleVariable<T>>(Definition.Default, Definition.Ref);
			Variable = Made.get();
			FEntry& Entry = AddEntry(Name, KindOf<T>(), std::move(Made), Variable->Core);
			Entry.Variable = Variable;
			Describe(Variable->Core, Help, Flags, 0, Where);
			return Variable;
		}

		// Walks in registration order. Unregistered objects with kept state are still listed, so
		// visitors see them too.
		template <typename MatchType>
		void Visit(const FConsoleObjectVisitor& Visitor, MatchType Matches) const
		{
			if (!Visitor.IsSet())
			{
				return;
			}
			// Fixed before the walk, so objects registered by the visitor are not visited in this
			// round. Entries are not removed, so the indices stay valid.
			const int32 Count = Listings.Num();
			for (int32 I = 0; I < Count; ++I)
			{
				// A copy: the visitor may register objects, which moves the listings.
				const FListing Listing = Listings[I];
				if (Listing.bListed && Matches(*Entries[I]))
				{
					Visitor(Listing.Name, Listing.Object);
				}
			}
		}

		// Registration order; entries are never removed, so their objects stay valid.
		TArray<TUniquePtr<FEntry>> Entries;
		TArray<FListing> Listings;
		// Holds listed entries only, so a name leads to at most one object.
		TMap<FString, FEntry*> ByName;
		// Holds every object made, including those that no longer own their name.
		std::unordered_map<const IConsoleObject*, FEntry*> ByObject;
	};
}

// Scopes form a stack through Outer, so they must end in reverse order on the thread that opened
// them. Plain local variables do this by themselves.
FConsoleManagerModuleScope::FConsoleManagerModuleScope(const TCHAR* InModuleName)
	: ModuleName(InModuleName), Outer(GInnermostModuleScope)
{
	GInnermostModuleScope = this;
}

FConsoleManagerModuleScope::~FConsoleManagerModuleScope()
{
	GInnermostModuleScope = Outer;
}

// Points at the innermost scope's own name, valid until that scope ends; null when none is open on
// this thread.
const FString* FConsoleManagerModuleScope::Current()
{
	return GInnermostModuleScope ? &GInnermostModuleScope->ModuleName : nullptr;
}

// Built on the first call, so registrations made during static initialization find it whatever
// their order.
IConsoleManager& IConsoleManager::Get()
{
	static FConsoleManager Singleton;
	return Singleton;
}

// Has its own names and objects, apart from those of Get(). Module scopes are still shared,
// because they belong to the thread and not to a manager.
TUniquePtr<IConsoleManager> IConsoleManager::CreateStandalone()
{
	return TUniquePtr<IConsoleManager>(std::make_unique<FConsoleManager>());
}
