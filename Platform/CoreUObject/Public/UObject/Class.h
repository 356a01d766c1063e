// Reflected types: UField (metadata), UStruct (properties, super struct), UClass (flags, default object,
// functions), UFunction (flags, parameters, body), UScriptStruct (C++ struct operations) and UEnum.
//
// Lookups by name ignore case and include super types. Properties and functions are listed in declaration
// order, the type's own first, then each super's (TFieldIterator, UObject/UnrealType.h). A class's default
// object is made on first request. Types are built on first use of StaticClass/StaticStruct/StaticEnum, and
// every type linked into the program is registered before any iteration or path lookup.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/QelFieldMetaData.h"

#include <atomic>
#include <typeinfo>

class FField;
class FOutputDevice;
class FProperty;
class UFunction;
class UStruct;

// Metadata (GetMetaData, SetMetaData, ...): UObject/QelFieldMetaData.h.
class COREUOBJECT_API UField : public UObject, public FQelFieldMetaData
{
	GENERATED_BODY(UField, UObject)

public:
	UField* Next = nullptr; // the next function of the same owner, in declaration order

	// The class this field belongs to (itself for a class).
	UClass* GetOwnerClass() const;
	UStruct* GetOwnerStruct() const;
};

class COREUOBJECT_API UStruct : public UField
{
	GENERATED_BODY(UStruct, UField)

public:
	~UStruct() override;

	UStruct* GetSuperStruct() const { return SuperStruct; }
	void SetSuperStruct(UStruct* NewSuperStruct) { SuperStruct = NewSuperStruct; }
	// True for this struct and everything derived from it, at any depth.
	bool IsChildOf(const UStruct* SomeBase) const;
	template <class T>
	bool IsChildOf() const { return IsChildOf(T::StaticClass()); }

	int32 GetPropertiesSize() const { return PropertiesSize; }
	int32 GetStructureSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }

	FProperty* FindPropertyByName(FName InName) const;

	// Constructs (and destroys) every property of a block laid out for this struct.
	virtual void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	virtual void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;

	// Own properties in declaration order, linked by FField::Next; own functions, linked by UField::Next.
	FField* ChildProperties = nullptr;
	UField* Children = nullptr;

	// Building (registration and script class builders).
	FProperty* AddOwnedProperty(TUniquePtr<FProperty> Property);
	void AddChildFunction(UFunction* Function);
	void SetStructLayout(int32 InSize, int32 InAlignment)
	{
		PropertiesSize = InSize;
		MinAlignment = InAlignment;
	}
	// Called once the properties are complete.
	void StaticLink();
	// The properties, this struct's and its supers', that hold object references.
	const TArray<FProperty*>& GetReferenceProperties() const;

private:
	UStruct* SuperStruct = nullptr;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
	TArray<TUniquePtr<FProperty>> OwnedProperties;
	mutable TArray<FProperty*> ReferenceProperties;
	mutable bool bReferencePropertiesCached = false;
	FField* LastChildProperty = nullptr;
	UField* LastChild = nullptr;
};

class COREUOBJECT_API UClass : public UStruct
{
	GENERATED_BODY(UClass, UStruct)

public:
	using FClassConstructorType = void (*)(void* Memory, const FObjectInitializer& ObjectInitializer);

	EClassFlags ClassFlags = CLASS_None;
	// The configuration file name of a config class ("Engine", "EditorPerProjectUserSettings"); None otherwise.
	FName ClassConfigName;
	// The file of ClassConfigName as the configuration cache names it (GEngineIni for "Engine", GEditorPerProjectIni
	// for "EditorPerProjectUserSettings", ...; another name is "<Name>.ini" in FPaths::GeneratedConfigDir);
	// empty for a class without one.
	FString GetConfigName() const;
	// Builds the nearest native class's C++ object in memory of GetPropertiesSize() bytes.
	FClassConstructorType ClassConstructor = nullptr;

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
	bool HasAnyClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) != 0; }
	bool HasAllClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) == FlagsToCheck; }
	EClassFlags GetClassFlags() const { return ClassFlags; }
	bool IsNative() const { return HasAnyClassFlags(CLASS_Native); }

	// The class default object ("Default__<Name>"), made when missing unless told not to.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template <class T>
	T* GetDefaultObject() const { return static_cast<T*>(GetDefaultObject(true)); }
	FName GetDefaultObjectName() const;

	UFunction* FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper = EIncludeSuperFlag::IncludeSuper) const;
	// "U" or "A" (actors), the letter the C++ name carries before GetName().
	const TCHAR* GetPrefixCPP() const { return *PrefixCPP; }
	void SetPrefixCPP(const FString& Prefix) { PrefixCPP = Prefix; }

	void AddFunctionToFunctionMap(UFunction* Function, FName FunctionName);
	void RemoveFunctionFromFunctionMap(UFunction* Function);

	// Fills a new default object after its C++ constructor ran: a class without a native body of its own
	// starts from its super class's default object. Script classes add their defaults here.
	virtual void InitializeDefaultObject(UObject* DefaultObject) const;

private:
	friend struct QelUObject::FObjectAccess;

	FString PrefixCPP = TEXT("U");
	TMap<FName, UFunction*> FuncMap;
	mutable UObject* ClassDefaultObject = nullptr;
	mutable bool bMakingDefaultObject = false;
	int32 ClassUnique = 0;
};

class COREUOBJECT_API UFunction : public UStruct
{
	GENERATED_BODY(UFunction, UStruct)

public:
	// A body runs over a parameter block laid out for the function; Self is the object it runs on.
	using FFunctionBody = TFunction<void(UObject* Self, void* Parms)>;

	EFunctionFlags FunctionFlags = FUNC_None;
	uint8 NumParms = 0;
	uint16 ParmsSize = 0;
	// Offset of the return value in the parameter block, MAX_uint16 without one.
	uint16 ReturnValueOffset = MAX_uint16;

	UClass* GetOwnerClass() const;
	UClass* GetOuterUClass() const { return GetOwnerClass(); }
	// The function of the same name that this one overrides in a super class, or null.
	UFunction* GetSuperFunction() const;
	bool HasAnyFunctionFlags(EFunctionFlags FlagsToCheck) const { return (FunctionFlags & FlagsToCheck) != 0; }
	bool HasAllFunctionFlags(EFunctionFlags FlagsToCheck) const { return (FunctionFlags & FlagsToCheck) == FlagsToCheck; }
	EFunctionFlags GetFunctionFlags() const { return FunctionFlags; }
	FProperty* GetReturnProperty() const;
	// Same parameters (types, order, flags) as Other.
	bool IsSignatureCompatibleWith(const UFunction* Other) const;

	void SetBody(FFunctionBody InBody) { Body = std::move(InBody); }
	bool HasBody() const { return Body.IsSet(); }
	void Invoke(UObject* Self, void* Parms) const;

	// Lays out the parameters added so far (CPF_Parm properties in order) and counts them.
	void FinishParameterLayout();

private:
	FFunctionBody Body;
};

// C++ operations of a reflected struct.
class COREUOBJECT_API ICppStructOps
{
public:
	ICppStructOps(int32 InSize, int32 InAlignment) : Size(InSize), Alignment(InAlignment) {}
	virtual ~ICppStructOps() = default;

	int32 GetSize() const { return Size; }
	int32 GetAlignment() const { return Alignment; }
	virtual void Construct(void* Dest) const = 0;
	virtual void Destruct(void* Dest) const = 0;
	virtual void Copy(void* Dest, const void* Src) const = 0;
	// False when the struct has no operator== (properties are compared instead).
	virtual bool Identical(const void* A, const void* B, bool& bOutResult) const = 0;
	// Custom text forms (a struct with ImportTextItem / ExportTextItem members).
	virtual bool HasImportTextItem() const = 0;
	virtual bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const = 0;
	virtual bool HasExportTextItem() const = 0;
	virtual bool ExportTextItem(FString& ValueStr, const void* Data, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const = 0;
	virtual const std::type_info& GetCppTypeInfo() const = 0;

private:
	int32 Size;
	int32 Alignment;
};

class COREUOBJECT_API UScriptStruct : public UStruct
{
	GENERATED_BODY(UScriptStruct, UStruct)

public:
	~UScriptStruct() override;

	ICppStructOps* GetCppStructOps() const { return CppStructOps.Get(); }
	void SetCppStructOps(TUniquePtr<ICppStructOps> Ops) { CppStructOps = std::move(Ops); }
	// "F" + GetName().
	FString GetStructCPPName() const { return TEXT("F") + GetName(); }

	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const override;
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const override;
	void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
	bool CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const;
	// "(Field=Value,Field2="text")", or the struct's own text form.
	void ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope, bool bAllowNativeOverride = true) const;
	// Reads the form ExportText writes; fields not named keep their values. Returns the end, or null.
	const TCHAR* ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText, const FString& StructName, bool bAllowNativeOverride = true) const;

private:
	TUniquePtr<ICppStructOps> CppStructOps;
};

enum class EGetByNameFlags : uint32
{
	None = 0,
	ErrorIfNotFound = 1 << 0,
	CaseSensitive = 1 << 1,
	CheckAuthoredName = 1 << 2,
};
ENUM_CLASS_FLAGS(EGetByNameFlags)

// An enumeration. Entries keep their declaration order, followed by the implicit "<Enum>_MAX" entry (one
// above the largest value) unless the declaration ends in its own MAX; NumEnums counts it. Names are held
// qualified ("EColor::Red") for scoped enumerations; the *NameString* queries give the short "Red".
// Without "DisplayName" metadata an entry's display name is its short name.
class COREUOBJECT_API UEnum : public UField
{
	GENERATED_BODY(UEnum, UField)

public:
	enum class ECppForm : uint8 { Regular, Namespaced, EnumClass };

	FString CppType;

	int32 NumEnums() const { return Names.Num(); }
	ECppForm GetCppForm() const { return CppForm; }
	FName GetNameByIndex(int32 Index) const;
	FString GetNameStringByIndex(int32 Index) const;
	FName GetNameByValue(int64 InValue) const;
	FString GetNameStringByValue(int64 InValue) const;
	FText GetDisplayNameTextByIndex(int32 Index) const;
	FText GetDisplayNameTextByValue(int64 InValue) const;
	int64 GetValueByIndex(int32 Index) const;
	int32 GetIndexByValue(int64 InValue) const;
	// Accepts the short or the qualified name, ignoring case unless asked not to; INDEX_NONE when missing.
	int32 GetIndexByName(FName InName, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	int32 GetIndexByNameString(const FString& SearchString, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	int64 GetValueByName(FName InName, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	int64 GetValueByNameString(const FString& SearchString, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	bool IsValidEnumValue(int64 InValue) const { return GetIndexByValue(InValue) != INDEX_NONE; }
	bool IsValidEnumName(FName InName) const { return GetIndexByName(InName) != INDEX_NONE; }
	int64 GetMaxEnumValue() const;
	bool ContainsExistingMax() const { return bContainsExistingMax; }

	// Entry metadata with an index; the enumeration's own with INDEX_NONE.
	FString GetMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	bool HasMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue, int32 NameIndex = INDEX_NONE);

	// The qualified name of a value ("EColor::Red").
	template <typename T>
	static FString GetValueAsString(const T EnumeratorValue) { return GetValueAsName(EnumeratorValue).ToString(); }
	template <typename T>
	static FName GetValueAsName(const T EnumeratorValue);
	template <typename T>
	static FText GetDisplayValueAsText(const T EnumeratorValue);

	// Building: entries in order (short names), qualified by the C++ form.
	void SetEnums(const TArray<TPair<FString, int64>>& InNames, ECppForm InCppForm);

private:
	TArray<TPair<FName, int64>> Names;
	TArray<FString> ShortNames;
	TMap<int32, TMap<FName, FString>> EntryMetaData;
	ECppForm CppForm = ECppForm::EnumClass;
	bool bContainsExistingMax = false;
};

namespace QelReflection
{
	COREUOBJECT_API UEnum* FindEnumForType(const std::type_info& Type);
}

// The UEnum of a registered enumeration (IMPLEMENT_ENUM); null for one that was never registered.
template <typename T>
UEnum* StaticEnum()
{
	static std::atomic<UEnum*> Cached{nullptr};
	UEnum* Enum = Cached.load(std::memory_order_acquire);
	if (!Enum)
	{
		Enum = QelReflection::FindEnumForType(typeid(T));
		Cached.store(Enum, std::memory_order_release);
	}
	return Enum;
}

template <typename T>
FName UEnum::GetValueAsName(const T EnumeratorValue)
{
	UEnum* Enum = StaticEnum<T>();
	check(Enum);
	return Enum->GetNameByValue(static_cast<int64>(EnumeratorValue));
}

template <typename T>
FText UEnum::GetDisplayValueAsText(const T EnumeratorValue)
{
	UEnum* Enum = StaticEnum<T>();
	check(Enum);
	return Enum->GetDisplayNameTextByValue(static_cast<int64>(EnumeratorValue));
}
