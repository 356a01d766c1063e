#include "UObjectInternals.h"

#include <new>

using QelUObject::FObjectAccess;

namespace
{
	int32 AlignUp(int32 Value, int32 Alignment)
	{
		// Works for any positive alignment, not just powers of two: AlignUp(5, 4) is 8 / 4 * 4 =
		// 8.
		return (Value + Alignment - 1) / Alignment * Alignment;
	}

	// The flags that must agree for two signatures to be compatible; differences in other flags
	// are ignored.
	constexpr EPropertyFlags SignatureFlags = CPF_Parm | CPF_OutParm | CPF_ReturnParm | CPF_ReferenceParm | CPF_ConstParm;
}

UClass* UField::GetOwnerClass() const
{
	// The walk starts at this object, so a class is its own owner class.
	for (const UObject* Test = this; Test; Test = Test->GetOuter())
	{
		if (Test->IsA(UClass::StaticClass()))
		{
			return const_cast<UClass*>(static_cast<const UClass*>(Test));
		}
	}
	return nullptr;
}

UStruct* UField::GetOwnerStruct() const
{
	for (const UObject* Test = this; Test; Test = Test->GetOuter())
	{
		if (Test->IsA(UStruct::StaticClass()))
		{
			return const_cast<UStruct*>(static_cast<const UStruct*>(Test));
		}
	}
	return nullptr;
}

UStruct::~UStruct() = default;

// A struct counts as a child of itself, and a null base gives false.
bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	if (!SomeBase)
	{
		return false;
	}
	for (const UStruct* Test = this; Test; Test = Test->GetSuperStruct())
	{
		if (Test == SomeBase)
		{
			return true;
		}
	}
	return false;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (It->GetFName() == InName)
		{
			return *It;
		}
	}
	return nullptr;
}

void UStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Element = 0; Element < ArrayDim; ++Element)
	{
		uint8* Block = static_cast<uint8*>(Dest) + Element * PropertiesSize;
		for (TFieldIterator<FProperty> It(this); It; ++It)
		{
			It->InitializeValue_InContainer(Block);
		}
	}
}

void UStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Element = 0; Element < ArrayDim; ++Element)
	{
		uint8* Block = static_cast<uint8*>(Dest) + Element * PropertiesSize;
		for (TFieldIterator<FProperty> It(this); It; ++It)
		{
			It->DestroyValue_InContainer(Block);
		}
	}
}

FProperty* UStruct::AddOwnedProperty(TUniquePtr<FProperty> Property)
{
	check(Property);
	// Kept as a raw pointer because the move into OwnedProperties empties Property, while the
	// chain and the caller still need the address.
	FProperty* Added = Property.Get();
	// Must run before the property is linked, or the search would find the property itself.
	checkf(!FindPropertyByName(Added->GetFName()), TEXT("two properties of one name"));
	Added->SetOwner(this, nullptr);
	if (LastChildProperty)
	{
		LastChildProperty->Next = Added;
	}
	else
	{
		ChildProperties = Added;
	}
	LastChildProperty = Added;
	OwnedProperties.Add(std::move(Property));
	// The cached list was built without this property, so the next request has to rebuild it.
	bReferencePropertiesCached = false;
	return Added;
}

void UStruct::AddChildFunction(UFunction* Function)
{
	// The function becomes the tail of the chain; a leftover Next would splice foreign entries
	// onto it. This only links the function, and lookup by name also needs
	// AddFunctionToFunctionMap.
	check(Function && !Function->Next);
	if (LastChild)
	{
		LastChild->Next = Function;
	}
	else
	{
		Children = Function;
	}
	LastChild = Function;
}

void UStruct::StaticLink()
{
	bReferencePropertiesCached = false;
}

// Filled on first use and kept until a property is added or StaticLink runs. A rebuild refills the
// same array, so a reference obtained earlier sees the new contents.
const TArray<FProperty*>& UStruct::GetReferenceProperties() const
{
	if (!bReferencePropertiesCached)
	{
		ReferenceProperties.Reset();
		for (TFieldIterator<FProperty> It(this); It; ++It)
		{
			if (It->ContainsObjectReference())
			{
				ReferenceProperties.Add(*It);
			}
		}
		bReferencePropertiesCached = true;
	}
	return ReferenceProperties;
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	// A reference to the stored pointer, so the assignment further down caches the object for
	// later calls.
	UObject*& DefaultObject = FObjectAccess::DefaultObject(this);
	if (DefaultObject || !bCreateIfNeeded)
	{
		return DefaultObject;
	}
	bool& bMaking = FObjectAccess::MakingDefaultObject(this);
	// Catches a constructor that asks for the default object of the class being built, which would
	// otherwise recurse.
	checkf(!bMaking, TEXT("the default object was requested while it was being made"));
	check(ClassConstructor);
	bMaking = true;

	QelUObject::FConstructParams Params;
	Params.Class = const_cast<UClass*>(this);
	Params.Outer = GetOuter();
	Params.Name = GetDefaultObjectName();
	Params.Flags = RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject;
	Params.bIsDefaultObject = true;
	Params.Size = GetPropertiesSize();
	Params.Constructor = ClassConstructor;
	UObject* Made = QelUObject::ConstructObject(Params);
	// Stored before the steps below, so that code they run can request the default object and get
	// this one instead of failing the check above. Such code may see it only partly initialized.
	DefaultObject = Made;
	// Inherited defaults go in before the config is loaded, so that they do not overwrite loaded
	// values.
	InitializeDefaultObject(Made);
	if (HasAnyClassFlags(CLASS_Config))
	{
		Made->LoadConfig();
	}
	Made->PostInitProperties();
	bMaking = false;
	return Made;
}

FName UClass::GetDefaultObjectName() const
{
	return FName(FString(TEXT("Default__")) + GetName());
}

void UClass::InitializeDefaultObject(UObject* DefaultObject) const
{
	if (IsNative())
	{
		return;
	}
	// A class without a native body of its own starts from its super class's defaults.
	if (UClass* Super = GetSuperClass())
	{
		// Creates the super class's default object if needed, which may in turn do the same for
		// its own super class.
		QelUObject::CopyPropertiesForNewObject(DefaultObject, Super->GetDefaultObject(true), Super);
	}
}

UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag::Type IncludeSuper) const
{
	// The nearest class wins, so a function in a subclass hides one of the same name further up.
	for (const UClass* Test = this; Test; Test = Test->GetSuperClass())
	{
		if (UFunction* const* Found = Test->FuncMap.Find(InName))
		{
			return *Found;
		}
		if (IncludeSuper == EIncludeSuperFlag::ExcludeSuper)
		{
			break;
		}
	}
	return nullptr;
}

void UClass::AddFunctionToFunctionMap(UFunction* Function, FName FunctionName)
{
	FuncMap.Add(FunctionName, Function);
}

void UClass::RemoveFunctionFromFunctionMap(UFunction* Function)
{
	// Matches the function and not a name, so it goes away under every name it was mapped to.
	FuncMap.RemoveAll([Function](const TPair<FName, UFunction*>& Entry) { return Entry.Value == Function; });
}

// Looks at the direct outer only; a function whose outer is not a class gives null.
UClass* UFunction::GetOwnerClass() const
{
	return Cast<UClass>(GetOuter());
}

UFunction* UFunction::GetSuperFunction() const
{
	const UClass* Owner = GetOwnerClass();
	const UClass* Super = Owner ? Owner->GetSuperClass() : nullptr;
	// Matches by name alone; signatures are not compared here.
	return Super ? Super->FindFunctionByName(GetFName()) : nullptr;
}

FProperty* UFunction::GetReturnProperty() const
{
	for (TFieldIterator<FProperty> It(this); It && It->HasAnyPropertyFlags(CPF_Parm); ++It)
	{
		if (It->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return *It;
		}
	}
	return nullptr;
}

// Walks both parameter lists in step and compares C++ type and passing flags, not names. The
// return value takes part like any other parameter, and the walk ends at the first property that
// is not a parameter.
bool UFunction::IsSignatureCompatibleWith(const UFunction* Other) const
{
	if (!Other)
	{
		return false;
	}
	TFieldIterator<FProperty> Mine(this);
	TFieldIterator<FProperty> Theirs(Other);
	for (; Mine && Mine->HasAnyPropertyFlags(CPF_Parm); ++Mine, ++Theirs)
	{
		if (!Theirs || !Theirs->HasAnyPropertyFlags(CPF_Parm) || Mine->GetCppTypeInfo() != Theirs->GetCppTypeInfo()
			|| (Mine->PropertyFlags & SignatureFlags) != (Theirs->PropertyFlags & SignatureFlags))
		{
			return false;
		}
	}
	// Rejects an Other that still has parameters after this function's have run out.
	return !Theirs || !Theirs->HasAnyPropertyFlags(CPF_Parm);
}

void UFunction::Invoke(UObject* Self, void* Parms) const
{
	checkf(Body.IsSet(), TEXT("the function has no body"));
	Body(Self, Parms);
}

// Assigns offsets in chain order and pads the end to the largest alignment. Parameters of 1, 4 and
// 1 bytes, each aligned to its size, get offsets 0, 4 and 8; the end at 9 is rounded up to a size
// of 12.
void UFunction::FinishParameterLayout()
{
	int32 Offset = 0;
	int32 Alignment = 1;
	NumParms = 0;
	// This value stands for "no return value" until one is found.
	ReturnValueOffset = MAX_uint16;
	for (TFieldIterator<FProperty> It(this, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		Offset = AlignUp(Offset, It->GetMinAlignment());
		It->SetOffset_Internal(Offset);
		Offset += It->GetSize();
		Alignment = It->GetMinAlignment() > Alignment ? It->GetMinAlignment() : Alignment;
		if (It->HasAnyPropertyFlags(CPF_Parm))
		{
			++NumParms;
			if (It->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				// Offset has already moved past the value, so its size is taken off again to get
				// the start.
				ReturnValueOffset = static_cast<uint16>(Offset - It->GetSize());
			}
			else if (It->HasAnyPropertyFlags(CPF_OutParm))
			{
				// Reached only for parameters other than the return value, so a return value
				// flagged as an out parameter does not set this.
				FunctionFlags |= FUNC_HasOutParms;
			}
		}
	}
	const int32 Size = AlignUp(Offset, Alignment);
	// ParmsSize has 16 bits, so a larger block could not be recorded.
	check(Size <= MAX_uint16);
	ParmsSize = static_cast<uint16>(Size);
	SetStructLayout(Size, Alignment);
}

UScriptStruct::~UScriptStruct() = default;

// Constructs whole C++ objects through the struct's operations instead of going property by
// property. Dest must be raw memory with room for ArrayDim elements.
void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	check(CppStructOps);
	for (int32 Element = 0; Element < ArrayDim; ++Element)
	{
		CppStructOps->Construct(static_cast<uint8*>(Dest) + Element * GetStructureSize());
	}
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	check(CppStructOps);
	for (int32 Element = 0; Element < ArrayDim; ++Element)
	{
		CppStructOps->Destruct(static_cast<uint8*>(Dest) + Element * GetStructureSize());
	}
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
	check(CppStructOps);
	for (int32 Element = 0; Element < ArrayDim; ++Element)
	{
		CppStructOps->Copy(static_cast<uint8*>(Dest) + Element * GetStructureSize(), static_cast<const uint8*>(Src) + Element * GetStructureSize());
	}
}

bool UScriptStruct::CompareScriptStruct(const void* A, const void* B, uint32 PortFlags) const
{
	bool bResult = false;
	// A false return means that the operations cannot compare, not that the values differ; the
	// answer itself is in bResult. Only then are the properties compared one by one.
	if (CppStructOps && CppStructOps->Identical(A, B, bResult))
	{
		return bResult;
	}
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (!It->Identical_InContainer(A, B, 0, PortFlags))
		{
			return false;
		}
	}
	return true;
}

FStructOnScope::FStructOnScope(const UStruct* InStruct) : Struct(InStruct)
{
	check(Struct);
	// An empty struct, such as the block of a function without parameters, still gets one byte.
	const int32 Size = Struct->GetStructureSize() > 0 ? Struct->GetStructureSize() : 1;
	const int32 Alignment = Struct->GetMinAlignment() > 16 ? Struct->GetMinAlignment() : 16;
	Memory = static_cast<uint8*>(::operator new(static_cast<std::size_t>(Size), std::align_val_t{static_cast<std::size_t>(Alignment)}));
	Struct->InitializeStruct(Memory);
}

FStructOnScope::~FStructOnScope()
{
	Reset();
}

FStructOnScope::FStructOnScope(FStructOnScope&& Other) noexcept : Struct(Other.Struct), Memory(Other.Memory)
{
	// Other must let go of the memory, or both destructors would destroy and free it.
	Other.Struct = nullptr;
	Other.Memory = nullptr;
}

FStructOnScope& FStructOnScope::operator=(FStructOnScope&& Other) noexcept
{
	if (this != &Other)
	{
		Reset();
		Struct = Other.Struct;
		Memory = Other.Memory;
		Other.Struct = nullptr;
		Other.Memory = nullptr;
	}
	return *this;
}

void FStructOnScope::Reset()
{
	if (Struct && Memory)
	{
		// The value is destroyed while its memory is still valid. The struct must still exist
		// here, because it supplies both the destructor and the alignment.
		Struct->DestroyStruct(Memory);
		// Must work out the same alignment as the constructor did, since aligned delete has to
		// match aligned new.
		const int32 Alignment = Struct->GetMinAlignment() > 16 ? Struct->GetMinAlignment() : 16;
		::operator delete(Memory, std::align_val_t{static_cast<std::size_t>(Alignment)});
	}
	// Clearing both makes a second Reset, or the destructor after a Reset, do nothing.
	Struct = nullptr;
	Memory = nullptr;
}
