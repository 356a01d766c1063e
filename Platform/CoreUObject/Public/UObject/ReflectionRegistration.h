// Declaring what a native type reflects, once, in its .cpp. No code generator: properties come from member
// pointers and functions from member-function pointers, their property kinds from the C++ types.
//
//   IMPLEMENT_CLASS(UThing)                           // header: GENERATED_BODY(UThing, UObject)
//   {
//       Class.ClassFlags(CLASS_Abstract);
//       Class.Property(TEXT("Count"), &ThisClass::Count).Flags(CPF_Edit).Meta(TEXT("ClampMin"), TEXT("0"));
//       Class.Function(TEXT("Fly"), &ThisClass::Fly, TEXT("Speed")).Flags(FUNC_Exec).Meta(TEXT("ToolTip"), TEXT("..."));
//       Class.Event(TEXT("Describe"), &ThisClass::Describe_Implementation, TEXT("Builder"));
//   }
//   IMPLEMENT_STRUCT(FPair) { Struct.Property(TEXT("Key"), &ThisStruct::Key); }
//   IMPLEMENT_ENUM(EMode) { Enum.Value(TEXT("Off"), ThisEnum::Off); Enum.Value(TEXT("On"), ThisEnum::On).DisplayName(TEXT("Enabled")); }
//
// Parameters: by value → CPF_Parm; const T& → CPF_Parm|CPF_OutParm|CPF_ReferenceParm|CPF_ConstParm;
// T& → CPF_Parm|CPF_OutParm; a const object pointer adds CPF_ConstParm; the return value "ReturnValue"
// comes last with CPF_Parm|CPF_OutParm|CPF_ReturnParm. Const member functions get FUNC_Const, plain
// functions FUNC_Static; every native function has FUNC_Native. The names of the parameters are given in
// order, one per parameter (checked at compile time).
//
// Types register at static initialisation and are built on first use, in any order.
#pragma once

#include "UObject/PropertyTraits.h"
#include "UObject/StructOnScope.h"

#include <cstring>
#include <functional>
#include <utility>

namespace QelReflection
{
	// The byte offset of a data member. The Itanium C++ ABI represents a pointer to data member as that
	// offset; reflected types use single, non-virtual inheritance, where it is exact.
	template <typename TClass, typename TMember>
	int32 MemberOffset(TMember TClass::*Member)
	{
		// The byte copy below is meaningful just if a member pointer is one pointer-sized integer.
		// On an ABI with another layout this stops the build instead of yielding wrong offsets.
		static_assert(sizeof(Member) == sizeof(std::ptrdiff_t), "unexpected pointer-to-member representation");
		std::ptrdiff_t Offset = 0;
		// C++ has no cast from a member pointer to an integer, so its bytes are copied. For a
		// struct of two int32 members A and B, &T::B gives 4. The offset counts from the class
		// that declares the member, which for an inherited member is the base.
		std::memcpy(&Offset, &Member, sizeof(Offset));
		return static_cast<int32>(Offset);
	}

	// A short-lived handle for chaining, which does not own the property. By the time it exists
	// the property has already been added to its struct, so Flags and Meta change it in place.
	class COREUOBJECT_API FPropertyBuilder
	{
	public:
		explicit FPropertyBuilder(FProperty* InProperty) : Property(InProperty) {}
		FPropertyBuilder& Flags(EPropertyFlags InFlags);
		FPropertyBuilder& Meta(const TCHAR* Key, const TCHAR* Value);
		FProperty* Get() const { return Property; }

	private:
		FProperty* Property;
	};

	// Returned once BuildFunction has laid out the parameters and set the body. Chained calls can
	// therefore add flags and metadata, but no further parameters.
	class COREUOBJECT_API FFunctionBuilder
	{
	public:
		explicit FFunctionBuilder(UFunction* InFunction) : Function(InFunction) {}
		// Adds flags (FUNC_Exec, FUNC_NetServer, FUNC_BlueprintCallable, ...).
		FFunctionBuilder& Flags(EFunctionFlags InFlags);
		FFunctionBuilder& Meta(const TCHAR* Key, const TCHAR* Value);
		// Metadata on one parameter's property.
		FFunctionBuilder& ParamMeta(const TCHAR* ParamName, const TCHAR* Key, const TCHAR* Value);
		UFunction* Get() const { return Function; }

	private:
		UFunction* Function;
	};

	template <typename TArg>
	struct TParamTraits
	{
		// Arguments reach the native function as lvalues that refer into the parameter block, and
		// an rvalue reference parameter could not bind to them.
		static_assert(!std::is_rvalue_reference_v<TArg>, "reflected functions cannot take rvalue references");
		using Decayed = std::remove_cvref_t<TArg>;
		// A pointer to a const object is stored as a plain object pointer (const is a parameter flag).
		using Storage = std::conditional_t<std::is_pointer_v<Decayed>, std::remove_const_t<std::remove_pointer_t<Decayed>>*, Decayed>;
		// Looks at the constness of the pointee, not of the pointer: const UFoo* is true, UFoo*
		// const is false. Storage drops that const, so both are stored as UFoo*.
		static constexpr bool bIsConstPointer = std::is_pointer_v<Decayed> && std::is_const_v<std::remove_pointer_t<Decayed>>;
		static constexpr bool bIsReference = std::is_lvalue_reference_v<TArg>;
		static constexpr bool bIsConstReference = bIsReference && std::is_const_v<std::remove_reference_t<TArg>>;

		static EPropertyFlags Flags()
		{
			EPropertyFlags Result = CPF_Parm;
			// Const references are tested first because bIsReference is true for them as well; the
			// other order would mark them as plain outputs.
			if (bIsConstReference) { Result |= CPF_OutParm | CPF_ReferenceParm | CPF_ConstParm; }
			else if (bIsReference) { Result |= CPF_OutParm; }
			// Tested apart from the reference cases because both can apply: a const UFoo*&
			// parameter collects CPF_Parm, CPF_OutParm and CPF_ConstParm.
			if (bIsConstPointer) { Result |= CPF_ConstParm; }
			return Result;
		}
	};

	template <typename TArg>
	typename TParamTraits<TArg>::Storage& ParamRef(void* Parms, int32 Offset)
	{
		using Storage = typename TParamTraits<TArg>::Storage;
		// The slot must already hold a constructed Storage object, since this just reinterprets
		// the address. The type agrees with the block's layout because BuildFunction makes each
		// property from the same Storage type. An offset taken from another function would read
		// the wrong memory.
		return *std::launder(reinterpret_cast<Storage*>(static_cast<uint8*>(Parms) + Offset));
	}

	// Empty on purpose: passing one as an argument lets CallNativeEventImpl deduce the declared
	// parameter types separately from the types of the arguments given.
	template <typename... T>
	struct TTypeList {};

	// Writes an argument into its parameter slot (a const object pointer goes into the plain pointer slot).
	template <typename TParam, typename TValue>
	void AssignParameter(typename TParamTraits<TParam>::Storage& Slot, TValue&& Value)
	{
		using Storage = typename TParamTraits<TParam>::Storage;
		// A literal nullptr needs its own branch, because ToRawPtr cannot deduce a pointee from
		// it. Storage() is then a null pointer, or the empty value of a class type.
		if constexpr (std::is_null_pointer_v<std::decay_t<TValue>>)
		{
			Slot = Storage();
		}
		else if constexpr (std::is_pointer_v<Storage>)
		{
			// Accepts a raw pointer, a pointer to a derived class or a TObjectPtr. For a const
			// UFoo* parameter the value is first converted to const UFoo* and then stripped of
			// const to fit the UFoo* slot; CPF_ConstParm on the property keeps the information.
			Slot = const_cast<Storage>(static_cast<std::add_const_t<std::remove_pointer_t<Storage>>*>(ToRawPtr(Value)));
		}
		else
		{
			// A plain assignment, so the slot must have been constructed before. Constructing over
			// it instead would leak what a string or array already holds there.
			Slot = std::forward<TValue>(Value);
		}
	}

	COREUOBJECT_API UFunction* NewReflectedFunction(UClass* Owner, const TCHAR* Name, EFunctionFlags Flags);
	COREUOBJECT_API FProperty* AddFunctionParameter(UFunction* Function, TUniquePtr<FProperty> Property);
	// Lays out the parameters; returns their offsets in order (the return value last).
	COREUOBJECT_API TArray<int32> FinishFunction(UFunction* Function);
	COREUOBJECT_API void CheckParameterNames(const TCHAR* FunctionName, const TCHAR* const* Names, int32 Count);

	// Builds a function whose body calls Invoker(Self, Args...) with the arguments read from the parameter
	// block and writes the result into it. Shared by native functions and script methods.
	template <typename TRet, typename... TArgs, typename TInvoker>
	UFunction* BuildFunction(UClass* Owner, const TCHAR* Name, EFunctionFlags Flags, const TCHAR* const* ParamNames, TInvoker Invoker)
	{
		CheckParameterNames(Name, ParamNames, static_cast<int32>(sizeof...(TArgs)));
		UFunction* Function = NewReflectedFunction(Owner, Name, Flags);
		// The comma fold below runs from left to right, so Index pairs the first name with the
		// first parameter and the properties are added in declaration order, which the offsets
		// then follow.
		int32 Index = 0;
		(AddFunctionParameter(Function, MakeProperty<typename TParamTraits<TArgs>::Storage>(FName(ParamNames[Index++]), TParamTraits<TArgs>::Flags())), ...);
		if constexpr (!std::is_void_v<TRet>)
		{
			// Added after the parameters so that its offset comes last. With two parameters
			// Offsets is [first, second, return], and the body below finds the return slot at
			// index sizeof...(TArgs), here 2.
			AddFunctionParameter(Function, MakeProperty<typename TParamTraits<TRet>::Storage>(FName(TEXT("ReturnValue")), CPF_Parm | CPF_OutParm | CPF_ReturnParm));
		}
		// Must follow the last AddFunctionParameter, since this is where the offsets are fixed.
		TArray<int32> Offsets = FinishFunction(Function);
		// Invoker and Offsets are captured by value because the body outlives this call. Fixing
		// the offsets now spares a lookup on each invocation.
		Function->SetBody([Invoker, Offsets](UObject* Self, void* Parms)
			{
				// A lambda called on the spot, there just to turn the parameter count into the
				// pack I, which pairs each type in TArgs with its offset.
				[&]<size_t... I>(std::index_sequence<I...>)
				{
					if constexpr (std::is_void_v<TRet>)
					{
						// The arguments are references into the block and not copies, so what the
						// function writes to a T& parameter is already in its slot when the call
						// returns.
						Invoker(Self, ParamRef<TArgs>(Parms, Offsets[static_cast<int32>(I)])...);
					}
					else
					{
						// The result goes through AssignParameter as well, so a function returning
						// const UFoo* can fill its UFoo* slot.
						AssignParameter<TRet>(ParamRef<TRet>(Parms, Offsets[static_cast<int32>(sizeof...(TArgs))]), Invoker(Self, ParamRef<TArgs>(Parms, Offsets[static_cast<int32>(I)])...));
					}
				}(std::index_sequence_for<TArgs...>{});
			});
		return Function;
	}

	COREUOBJECT_API FProperty* AddClassProperty(UStruct* Owner, TUniquePtr<FProperty> Property, int32 Offset);
	COREUOBJECT_API void AddClassFlags(UClass* Class, EClassFlags Flags);
	COREUOBJECT_API void SetClassConfig(UClass* Class, const TCHAR* ConfigName);
	COREUOBJECT_API void SetFieldMeta(UField* Field, const TCHAR* Key, const TCHAR* Value);
	COREUOBJECT_API void MoveClassToPackage(UClass* Class, const TCHAR* PackageName);

	// What an IMPLEMENT_CLASS block receives as Class. It holds no state but the class pointer;
	// each call acts on the UClass at once, so the order of the declarations in the block is the
	// order in which they are added.
	template <typename T>
	class TClassBuilder
	{
	public:
		explicit TClassBuilder(UClass* InClass) : Class(InClass) {}

		UClass* GetClass() const { return Class; }
		TClassBuilder& ClassFlags(EClassFlags Flags);
		// A config class: its properties flagged CPF_Config are read from and written to ConfigName.
		TClassBuilder& Config(const TCHAR* ConfigName);
		TClassBuilder& Meta(const TCHAR* Key, const TCHAR* Value);
		// Moves the class from "/Script/<Module>" to another package (tests of where classes come from).
		TClassBuilder& Package(const TCHAR* PackageName);

		template <typename TOwner, typename TMember>
		FPropertyBuilder Property(const TCHAR* Name, TMember TOwner::*Member, EPropertyFlags Flags = CPF_None)
		{
			// TOwner is the class that declares the member, which for an inherited one is a base
			// of T even when it is written as &ThisClass::Count. The check admits this and refuses
			// members of unrelated classes.
			static_assert(std::is_base_of_v<TOwner, T>, "the member belongs to another class");
			// TMember is deduced from the member pointer, so changing a field's C++ type changes
			// its property kind without touching the registration. The property's ownership passes
			// to AddClassProperty, and the builder keeps just the raw pointer.
			return FPropertyBuilder(AddClassProperty(Class, MakeProperty<TMember>(FName(Name), Flags), MemberOffset(Member)));
		}

		// Const and non-const methods need separate overloads because their member pointer types
		// differ, and that difference is what sets FUNC_Const. A method name with several
		// overloads must be cast to the wanted signature for the deduction to work.
		template <typename TOwner, typename TRet, typename... TArgs, typename... TNames>
		FFunctionBuilder Function(const TCHAR* Name, TRet (TOwner::*Method)(TArgs...), TNames... ParamNames)
		{
			return MakeMember<TOwner, TRet, TArgs...>(Name, FUNC_None, Method, ParamNames...);
		}
		template <typename TOwner, typename TRet, typename... TArgs, typename... TNames>
		FFunctionBuilder Function(const TCHAR* Name, TRet (TOwner::*Method)(TArgs...) const, TNames... ParamNames)
		{
			return MakeMember<TOwner, TRet, TArgs...>(Name, FUNC_Const, Method, ParamNames...);
		}
		template <typename TRet, typename... TArgs, typename... TNames>
		FFunctionBuilder Function(const TCHAR* Name, TRet (*StaticFunction)(TArgs...), TNames... ParamNames)
		{
			static_assert(sizeof...(TNames) == sizeof...(TArgs), "give one name per parameter");
			// The closing nullptr keeps the array from having zero elements when there are no
			// parameters. It is not counted: BuildFunction passes sizeof...(TArgs) as the number
			// of names.
			const TCHAR* Names[] = { ParamNames..., nullptr };
			// A static function has no object, so the Self that each body receives is ignored.
			return FFunctionBuilder(BuildFunction<TRet, TArgs...>(Class, Name, FUNC_Native | FUNC_Public | FUNC_Static, Names,
				[StaticFunction](UObject*, auto&... Args) -> TRet { return StaticFunction(Args...); }));
		}

		// A native event (BlueprintNativeEvent): its native body is the _Implementation member; script
		// classes may override it (see CallNativeEvent).
		template <typename TOwner, typename TRet, typename... TArgs, typename... TNames>
		FFunctionBuilder Event(const TCHAR* Name, TRet (TOwner::*Implementation)(TArgs...), TNames... ParamNames)
		{
			// Events take the same path as functions and differ in their flags. MakeMember adds
			// FUNC_Native, so the entry made here has a native body, while CallNativeEvent looks
			// for an override that has none.
			return MakeMember<TOwner, TRet, TArgs...>(Name, FUNC_Event | FUNC_BlueprintEvent, Implementation, ParamNames...);
		}
		template <typename TOwner, typename TRet, typename... TArgs, typename... TNames>
		FFunctionBuilder Event(const TCHAR* Name, TRet (TOwner::*Implementation)(TArgs...) const, TNames... ParamNames)
		{
			return MakeMember<TOwner, TRet, TArgs...>(Name, FUNC_Event | FUNC_BlueprintEvent | FUNC_Const, Implementation, ParamNames...);
		}

	private:
		template <typename TOwner, typename TRet, typename... TArgs, typename TMethod, typename... TNames>
		FFunctionBuilder MakeMember(const TCHAR* Name, EFunctionFlags Flags, TMethod Method, TNames... ParamNames)
		{
			static_assert(std::is_base_of_v<TOwner, T>, "the function belongs to another class");
			static_assert(sizeof...(TNames) == sizeof...(TArgs), "give one name per parameter");
			const TCHAR* Names[] = { ParamNames..., nullptr };
			// The cast to T* is unchecked, so Self must be a T. Calling through the member pointer
			// still honours virtual dispatch, so the override of a native subclass runs although
			// the base method was registered.
			return FFunctionBuilder(BuildFunction<TRet, TArgs...>(Class, Name, Flags | FUNC_Native | FUNC_Public, Names,
				[Method](UObject* Self, auto&... Args) -> TRet { return (static_cast<T*>(Self)->*Method)(Args...); }));
		}

		UClass* Class;
	};

	template <typename T>
	TClassBuilder<T>& TClassBuilder<T>::ClassFlags(EClassFlags Flags)
	{
		AddClassFlags(Class, Flags);
		return *this;
	}
	template <typename T>
	TClassBuilder<T>& TClassBuilder<T>::Config(const TCHAR* ConfigName)
	{
		SetClassConfig(Class, ConfigName);
		return *this;
	}
	template <typename T>
	TClassBuilder<T>& TClassBuilder<T>::Meta(const TCHAR* Key, const TCHAR* Value)
	{
		SetFieldMeta(Class, Key, Value);
		return *this;
	}
	template <typename T>
	TClassBuilder<T>& TClassBuilder<T>::Package(const TCHAR* PackageName)
	{
		MoveClassToPackage(Class, PackageName);
		return *this;
	}

	// The counterpart of TClassBuilder for structs. Fields go through the same MakeProperty,
	// MemberOffset and AddClassProperty steps, but there is no way to declare functions or events.
	template <typename T>
	class TStructBuilder
	{
	public:
		explicit TStructBuilder(UScriptStruct* InStruct) : Struct(InStruct) {}

		UScriptStruct* GetStruct() const { return Struct; }
		TStructBuilder& Meta(const TCHAR* Key, const TCHAR* Value)
		{
			SetFieldMeta(Struct, Key, Value);
			return *this;
		}
		template <typename TOwner, typename TMember>
		FPropertyBuilder Property(const TCHAR* Name, TMember TOwner::*Member, EPropertyFlags Flags = CPF_None)
		{
			static_assert(std::is_base_of_v<TOwner, T>, "the member belongs to another struct");
			return FPropertyBuilder(AddClassProperty(Struct, MakeProperty<TMember>(FName(Name), Flags), MemberOffset(Member)));
		}

	private:
		UScriptStruct* Struct;
	};

	struct FEnumEntrySpec
	{
		FString Name;
		int64 Value = 0;
		TArray<TPair<FString, FString>> MetaData;
	};

	// Holds a pointer into TEnumBuilder::Entries, which may reallocate when the next value is
	// added. Use it in the same statement as the Value() call and do not store it.
	class COREUOBJECT_API FEnumEntryBuilder
	{
	public:
		explicit FEnumEntryBuilder(FEnumEntrySpec& InEntry) : Entry(&InEntry) {}
		FEnumEntryBuilder& DisplayName(const TCHAR* Text) { return Meta(TEXT("DisplayName"), Text); }
		FEnumEntryBuilder& Meta(const TCHAR* Key, const TCHAR* Value);

	private:
		FEnumEntrySpec* Entry;
	};

	template <typename TEnum>
	class TEnumBuilder
	{
	public:
		// Entries in declaration order; the implicit MAX entry is added after the last.
		FEnumEntryBuilder Value(const TCHAR* Name, TEnum InValue)
		{
			FEnumEntrySpec& Entry = Entries.AddDefaulted_GetRef();
			Entry.Name = Name;
			// Enumerators of any underlying type are widened to int64: -1 of an int8 enum stays -1
			// and 255 of a uint8 enum stays 255.
			Entry.Value = static_cast<int64>(InValue);
			return FEnumEntryBuilder(Entry);
		}
		TEnumBuilder& Meta(const TCHAR* Key, const TCHAR* InValue)
		{
			EnumMetaData.Add(TPair<FString, FString>(Key, InValue));
			return *this;
		}

		TArray<FEnumEntrySpec> Entries;
		TArray<TPair<FString, FString>> EnumMetaData;
	};

	// Registration plumbing behind the IMPLEMENT_* macros.
	class COREUOBJECT_API FDeferredTypeRegistration
	{
	public:
		explicit FDeferredTypeRegistration(void (*Register)());
	};

	// Everything the non-template construction code needs to know about T, gathered by
	// TNativeClassRegistrar::Get so that the rest need not be a template.
	struct FNativeClassParams
	{
		const TCHAR* CppName = nullptr;
		const TCHAR* ModuleName = nullptr;
		int32 Size = 0;
		int32 Alignment = 1;
		UClass::FClassConstructorType Constructor = nullptr;
		// A function and not a UClass*, so filling in the parameters does not itself build the
		// parent. It stays null for the root class.
		UClass* (*SuperClass)() = nullptr;
	};

	COREUOBJECT_API UClass* AllocateNativeClass(const FNativeClassParams& Params);
	COREUOBJECT_API void FinishNativeClass(UClass* Class, const FNativeClassParams& Params, void (*Register)(UClass*));

	template <typename T>
	struct TNativeClassRegistrar
	{
		// Initialised with a constant, so it is null before any dynamic initialiser runs. That
		// lets a registration object in one .cpp ask for a class defined in another, whichever is
		// initialised first.
		static inline UClass* Instance = nullptr;

		static void Construct(void* Memory, const FObjectInitializer& ObjectInitializer)
		{
			// A default constructor wins when a class has both: the FObjectInitializer form is
			// used just if T cannot be default constructed. Either way the object is built in the
			// given memory, which must have the size and alignment recorded in FNativeClassParams.
			if constexpr (std::is_constructible_v<T, const FObjectInitializer&> && !std::is_default_constructible_v<T>)
			{
				new (Memory) T(ObjectInitializer);
			}
			else
			{
				new (Memory) T();
			}
		}
		// Wraps the untyped class in its typed builder. Its plain signature is what lets Get pass
		// it to FinishNativeClass as a function pointer.
		static void Register(UClass* Class)
		{
			TClassBuilder<T> Builder(Class);
			T::StaticRegisterReflection(Builder);
		}
		static UClass* Get(const TCHAR* CppName, const TCHAR* ModuleName)
		{
			static_assert(std::is_base_of_v<UObject, T>, "IMPLEMENT_CLASS is for UObject classes");
			// is_base_of also holds for a class and itself, so the root, whose Super is its own
			// type, passes too.
			static_assert(std::is_base_of_v<typename T::Super, T>, "GENERATED_BODY names a Super that is not a base");
			// Construct creates a T with placement new, which does not compile for an abstract
			// class.
			static_assert(!std::is_abstract_v<T>, "reflected classes cannot have pure virtual functions: use PURE_VIRTUAL");
			if (!Instance)
			{
				FNativeClassParams Params;
				Params.CppName = CppName;
				Params.ModuleName = ModuleName;
				Params.Size = static_cast<int32>(sizeof(T));
				Params.Alignment = static_cast<int32>(alignof(T));
				Params.Constructor = &Construct;
				// The root names itself as its Super; without this test it would be recorded as
				// its own parent.
				if constexpr (!std::is_same_v<typename T::Super, T>)
				{
					Params.SuperClass = &T::Super::StaticClass;
				}
				// Published before the class is filled in, so that a type referring to itself finds it.
				Instance = AllocateNativeClass(Params);
				// While this runs, a nested Get() for the same class returns Instance at once
				// instead of starting over. Code reached from a registration block may keep that
				// pointer but must not count on the class having all its properties yet.
				FinishNativeClass(Instance, Params, &Register);
			}
			return Instance;
		}
	};

	// Gives untyped code the operations of T through void pointers. The caller must pass memory
	// that is sized and aligned for T and, except for Construct, already holds a T.
	template <typename T>
	class TCppStructOps final : public ICppStructOps
	{
	public:
		TCppStructOps() : ICppStructOps(static_cast<int32>(sizeof(T)), static_cast<int32>(alignof(T))) {}

		// The parentheses matter: T() zeroes the plain members of a struct that has no constructor
		// of its own, where new T would leave them undefined.
		void Construct(void* Dest) const override { new (Dest) T(); }
		void Destruct(void* Dest) const override { static_cast<T*>(Dest)->~T(); }
		void Copy(void* Dest, const void* Src) const override
		{
			if (Dest != Src)
			{
				*static_cast<T*>(Dest) = *static_cast<const T*>(Src);
			}
		}
		// Two answers: the return value tells whether T can be compared at all, bOutResult whether
		// A equals B. For a T without operator== it returns false and leaves bOutResult unwritten,
		// so the caller has to test the return value first.
		bool Identical(const void* A, const void* B, bool& bOutResult) const override
		{
			if constexpr (requires(const T& X, const T& Y) { { X == Y } -> std::convertible_to<bool>; })
			{
				bOutResult = *static_cast<const T*>(A) == *static_cast<const T*>(B);
				return true;
			}
			else
			{
				return false;
			}
		}
		bool HasImportTextItem() const override
		{
			return requires(T& Value, const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText) { Value.ImportTextItem(Buffer, PortFlags, Parent, ErrorText); };
		}
		bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override
		{
			// Repeats the test of HasImportTextItem because the call must not be compiled for a T
			// without that member. Such a T returns false with Buffer not advanced.
			if constexpr (requires(T& Value, const TCHAR*& InBuffer, int32 InPortFlags, UObject* Parent, FOutputDevice* InErrorText) { Value.ImportTextItem(InBuffer, InPortFlags, Parent, InErrorText); })
			{
				return static_cast<T*>(Data)->ImportTextItem(Buffer, PortFlags, OwnerObject, ErrorText);
			}
			else
			{
				return false;
			}
		}
		bool HasExportTextItem() const override
		{
			return requires(const T& Value, FString& Out, int32 PortFlags, UObject* Parent) { Value.ExportTextItem(Out, Value, Parent, PortFlags, Parent); };
		}
		bool ExportTextItem(FString& ValueStr, const void* Data, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override
		{
			if constexpr (requires(const T& Value, FString& Out, int32 InPortFlags, UObject* InParent) { Value.ExportTextItem(Out, Value, InParent, InPortFlags, InParent); })
			{
				const T& Value = *static_cast<const T*>(Data);
				// A null DefaultValue is replaced by a default-constructed T, so the struct's own
				// exporter can take a reference. As the two alternatives have different value
				// categories, a given default is copied into a temporary as well.
				return Value.ExportTextItem(ValueStr, DefaultValue ? *static_cast<const T*>(DefaultValue) : T(), Parent, PortFlags, ExportRootScope);
			}
			else
			{
				return false;
			}
		}
		const std::type_info& GetCppTypeInfo() const override { return typeid(T); }
	};

	COREUOBJECT_API UScriptStruct* AllocateNativeStruct(const TCHAR* CppName, const TCHAR* ModuleName, TUniquePtr<ICppStructOps> Ops);
	COREUOBJECT_API void FinishNativeStruct(UScriptStruct* Struct);

	// Follows the class registrar: Instance is set before the fields are declared. A struct FNode
	// with a TArray<FNode> field thus finds its own UScriptStruct while MakeProperty handles that
	// field, instead of recursing without end.
	template <typename T>
	struct TNativeStructRegistrar
	{
		static inline UScriptStruct* Instance = nullptr;

		static UScriptStruct* Get(const TCHAR* CppName, const TCHAR* ModuleName, void (*Register)(TStructBuilder<T>&))
		{
			if (!Instance)
			{
				Instance = AllocateNativeStruct(CppName, ModuleName, MakeUnique<TCppStructOps<T>>());
				TStructBuilder<T> Builder(Instance);
				Register(Builder);
				FinishNativeStruct(Instance);
			}
			return Instance;
		}
	};

	class COREUOBJECT_API FEnumRegistration
	{
	public:
		FEnumRegistration(const std::type_info& Type, UEnum* (*Build)());
	};

	COREUOBJECT_API UEnum* BuildNativeEnum(const TCHAR* CppName, const TCHAR* ModuleName, bool bIsScoped, const TArray<FEnumEntrySpec>& Entries, const TArray<TPair<FString, FString>>& EnumMetaData);

	template <typename TEnum>
	UEnum* BuildEnum(const TCHAR* CppName, const TCHAR* ModuleName, void (*Register)(TEnumBuilder<TEnum>&))
	{
		static_assert(std::is_enum_v<TEnum>, "IMPLEMENT_ENUM is for enumerations");
		// The builder dies when this function returns, and BuildNativeEnum receives its lists by
		// reference, so nothing may hold on to them after that call.
		TEnumBuilder<TEnum> Builder;
		Register(Builder);
		// An enum class does not convert implicitly to its underlying type and a plain enum does,
		// so the failed conversion marks the scoped kind.
		constexpr bool bIsScoped = !std::is_convertible_v<TEnum, std::underlying_type_t<TEnum>>;
		return BuildNativeEnum(CppName, ModuleName, bIsScoped, Builder.Entries, Builder.EnumMetaData);
	}

	COREUOBJECT_API void CheckEventSignature(const UFunction* Function, const std::type_info* const* ParamTypes, int32 NumParams, const std::type_info* ReturnType);
	// The function of that name on the object's class when it has no native body (a script override).
	COREUOBJECT_API UFunction* FindScriptOverride(const UObject* Object, const TCHAR* EventName);
	COREUOBJECT_API TArray<int32> GetParameterOffsets(const UFunction* Function);

	template <typename TRet, typename... TParams, typename TObject, typename TMethod, typename... TArgs>
	TRet CallNativeEventImpl(TTypeList<TParams...>, TObject* Object, const TCHAR* EventName, TMethod Implementation, TArgs&&... Args)
	{
		// The result of a script override lives in the local parameter block, which is destroyed
		// on return, so a reference to it would dangle.
		static_assert(!std::is_reference_v<TRet>, "a native event cannot return a reference");
		UFunction* Override = FindScriptOverride(Object, EventName);
		if (!Override)
		{
			// Without an override no parameter block is made: the arguments go straight to the
			// native method, with references still bound to the caller's variables.
			return (Object->*Implementation)(std::forward<TArgs>(Args)...);
		}
		// Compares storage types, so const and reference play no part: a const FString& parameter
		// is checked as FString. The trailing nullptr again avoids an empty array.
		const std::type_info* ParamTypes[] = { &typeid(typename TParamTraits<TParams>::Storage)..., nullptr };
		const std::type_info* ReturnType = nullptr;
		if constexpr (!std::is_void_v<TRet>)
		{
			ReturnType = &typeid(typename TParamTraits<TRet>::Storage);
		}
		// Has to come before the block is filled. The writes below use the native parameter types
		// at the override's offsets, so a signature mismatch would otherwise put one type into the
		// slot of another.
		CheckEventSignature(Override, ParamTypes, static_cast<int32>(sizeof...(TParams)), ReturnType);

		// Constructs the override's parameters and destroys them when this scope ends, on each way
		// out. The assignments below depend on those slots being live objects.
		FStructOnScope Parms(Override);
		const TArray<int32> Offsets = GetParameterOffsets(Override);
		// Holds references to the arguments and copies none of them. They are read here by index
		// and needed again after the call for writing back; reading through the named tuple yields
		// lvalues, so the block receives copies and the originals stay intact.
		std::tuple<TArgs&&...> Forwarded(std::forward<TArgs>(Args)...);
		[&]<size_t... I>(std::index_sequence<I...>)
		{
			(AssignParameter<TParams>(ParamRef<TParams>(Parms.GetStructMemory(), Offsets[static_cast<int32>(I)]), std::get<I>(Forwarded)), ...);
		}(std::index_sequence_for<TParams...>{});

		// ProcessEvent is not const, while an event may be called on a const object, so const is
		// removed for this call.
		const_cast<std::remove_const_t<TObject>*>(Object)->ProcessEvent(Override, Parms.GetStructMemory());

		[&]<size_t... I>(std::index_sequence<I...>)
		{
			[[maybe_unused]] auto WriteBack = [&]<size_t Index>(std::integral_constant<size_t, Index>)
			{
				using TParam = std::tuple_element_t<Index, std::tuple<TParams...>>;
				// For a signature (const FString& In, int32& Out) just Out is copied back. Values
				// and const references are inputs, and assigning to them could fail to compile or
				// would be pointless.
				if constexpr (TParamTraits<TParam>::bIsReference && !TParamTraits<TParam>::bIsConstReference)
				{
					// Assigns through the stored reference, so the caller's own variable changes.
					// This has to wait until ProcessEvent has returned, as the script writes into
					// the block.
					std::get<Index>(Forwarded) = ParamRef<TParam>(Parms.GetStructMemory(), Offsets[static_cast<int32>(Index)]);
				}
			};
			(WriteBack(std::integral_constant<size_t, I>{}), ...);
		}(std::index_sequence_for<TParams...>{});

		if constexpr (!std::is_void_v<TRet>)
		{
			// The return value is the last parameter, so its offset is the last one. It is moved
			// into the result before Parms is destroyed.
			return std::move(ParamRef<TRet>(Parms.GetStructMemory(), Offsets.Last()));
		}
	}

	// Calls a native event: the script override of EventName when the object's class has one, else the
	// native Implementation (virtual, so native subclasses' overrides run). For the script body the
	// arguments are copied into a parameter block; non-const reference parameters are copied back.
	//   void UThing::Describe(UBuilder* Builder) const
	//   {
	//       QelReflection::CallNativeEvent(this, TEXT("Describe"), &ThisClass::Describe_Implementation, Builder);
	//   }
	template <typename TObject, typename TOwner, typename TRet, typename... TParams, typename... TArgs>
	TRet CallNativeEvent(TObject* Object, const TCHAR* EventName, TRet (TOwner::*Implementation)(TParams...), TArgs&&... Args)
	{
		return CallNativeEventImpl<TRet>(TTypeList<TParams...>{}, Object, EventName, Implementation, std::forward<TArgs>(Args)...);
	}

	// The const counterpart. In both overloads the declared parameter types come from the member
	// pointer and the argument types from the call, so a caller may pass nullptr or a pointer to a
	// derived class where UFoo* is declared.
	template <typename TObject, typename TOwner, typename TRet, typename... TParams, typename... TArgs>
	TRet CallNativeEvent(TObject* Object, const TCHAR* EventName, TRet (TOwner::*Implementation)(TParams...) const, TArgs&&... Args)
	{
		return CallNativeEventImpl<TRet>(TTypeList<TParams...>{}, Object, EventName, Implementation, std::forward<TArgs>(Args)...);
	}
}

#ifndef UE_MODULE_NAME
// The assertion sits in a macro and not in the header itself, so a file that merely includes the
// header builds without UE_MODULE_NAME. It fires where one of the IMPLEMENT macros is used.
#define QEL_UE_MODULE_NAME_MISSING static_assert(false, "UE_MODULE_NAME must name the library's module (a compile definition)");
#else
#define QEL_UE_MODULE_NAME_MISSING
#endif

// The registration of a native class; the block that follows fills `Class` (a TClassBuilder<TClass>).
#define IMPLEMENT_CLASS(TClass) \
	QEL_UE_MODULE_NAME_MISSING \
	::UClass* TClass::StaticClass() { return ::QelReflection::TNativeClassRegistrar<TClass>::Get(TEXT(#TClass), TEXT(UE_MODULE_NAME)); } \
	static const ::QelReflection::FDeferredTypeRegistration QEL_REFLECTION_CONCAT(GQelRegisterClass_, TClass)([] { TClass::StaticClass(); }); \
	void TClass::StaticRegisterReflection([[maybe_unused]] ::QelReflection::TClassBuilder<TClass>& Class)

// The registration of a reflected struct; the block fills `Struct`, and `ThisStruct` names the struct.
#define IMPLEMENT_STRUCT(TStruct) \
	QEL_UE_MODULE_NAME_MISSING \
	namespace QelStructReflection_##TStruct \
	{ \
		using ThisStruct = TStruct; \
		void Register(::QelReflection::TStructBuilder<TStruct>& Struct); \
	} \
	::UScriptStruct* TStruct::StaticStruct() { return ::QelReflection::TNativeStructRegistrar<TStruct>::Get(TEXT(#TStruct), TEXT(UE_MODULE_NAME), &QelStructReflection_##TStruct::Register); } \
	static const ::QelReflection::FDeferredTypeRegistration QEL_REFLECTION_CONCAT(GQelRegisterStruct_, TStruct)([] { TStruct::StaticStruct(); }); \
	void QelStructReflection_##TStruct::Register([[maybe_unused]] ::QelReflection::TStructBuilder<TStruct>& Struct)

// The registration of an enumeration; the block fills `Enum`, and `ThisEnum` names the enumeration.
#define IMPLEMENT_ENUM(TEnum) \
	QEL_UE_MODULE_NAME_MISSING \
	namespace QelEnumReflection_##TEnum \
	{ \
		using ThisEnum = TEnum; \
		void Register(::QelReflection::TEnumBuilder<TEnum>& Enum); \
	} \
	static const ::QelReflection::FEnumRegistration QEL_REFLECTION_CONCAT(GQelRegisterEnum_, TEnum)(typeid(TEnum), [] { return ::QelReflection::BuildEnum<TEnum>(TEXT(#TEnum), TEXT(UE_MODULE_NAME), &QelEnumReflection_##TEnum::Register); }); \
	void QelEnumReflection_##TEnum::Register(::QelReflection::TEnumBuilder<TEnum>& Enum)
