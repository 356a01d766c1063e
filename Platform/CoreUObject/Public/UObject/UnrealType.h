// Properties: the reflected description of one field, parameter or container element.
//
// A property knows its name, flags, metadata, C++ type text (GetCPPType: "int32", "uint8", "FString",
// "TArray<FString>", "TObjectPtr<UFoo>", "TSubclassOf<UFoo>", an enumeration's name, ...), size and offset
// in its container, and how to construct, destroy, copy, compare, import from text and export to text a
// value of its type. Kinds are told apart with CastField<T>. Properties are made by the registration API
// from the C++ types (UObject/ReflectionRegistration.h); each is owned by its struct or outer property.
//
// Text forms: bool "True"/"False" (import also takes "true", "1", "0", "yes", "no", any case); integers
// in decimal, refused on junk or when out of the type's range; floats as the shortest text that reads back;
// strings and names as they are, or quoted with \" \\ \n \r \t escapes when PPF_Delimited (inside structs
// and containers); enumerations by entry name, short or qualified, or by a valid value; objects by path
// name or "None"; structs "(Field=Value,...)"; arrays and sets "(A,B)"; maps "((Key,Value),...)";
// an optional is empty text when unset.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

#include <new>
#include <type_traits>

// Describes every reflected value through a property object that works on untyped memory: a
// property adds its offset to a container pointer and then constructs, copies, compares, prints,
// parses or destroys what lies there. The base types fix that contract, a template fills it in for
// a known C++ type, and the object, array, map, set and optional kinds leave their type-specific
// operations to further subclasses. Memory must be initialized before it is used in any other way
// and destroyed once at the end. Properties of a struct form a linked list, which the field
// iterator walks and then continues through the super structs. Script helpers pair a container
// property with one container's address, so that elements can be reached without knowing their C++
// type.
class FOutputDevice;
class FReferenceCollector;
class UEnum;
class UScriptStruct;

// Metadata (GetMetaData, SetMetaData, ...): UObject/QelFieldMetaData.h.
class COREUOBJECT_API FField : public FQelFieldMetaData
{
public:
	// A new field has no owner and no successor. Until SetOwner and the Next link are set, the
	// owner getters have nothing to report and iteration over a struct cannot reach it.
	FField(FName InName) : NamePrivate(InName) {}
	virtual ~FField() = default;
	// Copying is disabled because a field is identified by its address: the Next link of its
	// neighbour, its inner fields' OwnerField and borrowed pointers such as Inner all refer to
	// this one object.
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;

	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	FString GetAuthoredName() const { return GetName(); }
	// "<owner path>:<Name>".
	FString GetPathName() const;

	// The struct (class, function, script struct) that owns this field, through any outer property.
	UStruct* GetOwnerStruct() const;
	UClass* GetOwnerClass() const;
	// The property this one is the inner of (array element, map key, ...), or null.
	FField* GetOwnerProperty() const { return OwnerField; }
	// The struct is first widened to UObject and then narrowed by Cast, so asking for a UClass on
	// a property owned by a function yields null instead of a wrongly typed pointer.
	template <class T>
	T* GetOwner() const { return Cast<T>(static_cast<UObject*>(GetOwnerStruct())); }
	// Both pointers are overwritten on each call, and leaving out InOwnerField clears any earlier
	// outer property. An inner property must therefore be given its outer field here, or
	// GetOwnerProperty reports it as a direct member. Neither pointer is owned by the field.
	void SetOwner(UStruct* InOwnerStruct, FField* InOwnerField = nullptr)
	{
		OwnerStruct = InOwnerStruct;
		OwnerField = InOwnerField;
	}

	// Derived kinds match too, since the test is a dynamic_cast: an FClassProperty answers true
	// for FObjectProperty and for FObjectPropertyBase. Code that branches on kind has to test the
	// most derived one first.
	template <class T>
	bool IsA() const { return dynamic_cast<const T*>(this) != nullptr; }

	// Intrusive list link. TFieldIterator starts at the struct's ChildProperties and follows it
	// until null, so a field must stay alive and linked while an iterator stands on it.
	FField* Next = nullptr; // the next property of the same owner, in declaration order

private:
	FName NamePrivate;
	UStruct* OwnerStruct = nullptr;
	FField* OwnerField = nullptr;
};

// Adds layout and value operations to a named field. A property holds no value itself: each
// operation receives the address of a value or of a container, and it is up to the caller that the
// memory really has this property's type, because nothing here can verify it.
class COREUOBJECT_API FProperty : public FField
{
public:
	FProperty(FName InName, EPropertyFlags InFlags, int32 InElementSize, int32 InAlignment)
		: FField(InName), PropertyFlags(InFlags), ElementSize(InElementSize), Alignment(InAlignment) {}

	EPropertyFlags PropertyFlags = CPF_None;
	// Number of elements stored side by side at the offset. One means a plain field; GetSize
	// multiplies by it, and ArrayIndex in the container accessors selects among them. It is
	// unrelated to the element count of a TArray, which belongs to the value.
	int32 ArrayDim = 1;

	// With an empty mask this returns false while HasAllPropertyFlags returns true, because no bit
	// can be found in the first case and none is missing in the second.
	bool HasAnyPropertyFlags(EPropertyFlags FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) != 0; }
	bool HasAllPropertyFlags(EPropertyFlags FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) == FlagsToCheck; }
	EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	// Adds to the flags already present; it does not replace them. Use ClearPropertyFlags to take
	// bits away, for instance before switching between flags that exclude each other.
	void SetPropertyFlags(EPropertyFlags NewFlags) { PropertyFlags |= NewFlags; }
	void ClearPropertyFlags(EPropertyFlags FlagsToClear) { PropertyFlags &= ~FlagsToClear; }

	// Bytes taken up inside the container: an element size of 4 with ArrayDim 3 gives 12. For
	// strings and containers this covers the object itself, not the heap memory it manages.
	int32 GetSize() const { return ElementSize * ArrayDim; }
	int32 GetElementSize() const { return ElementSize; }
	int32 GetMinAlignment() const { return Alignment; }
	int32 GetOffset_ForInternal() const { return Offset_Internal; }
	// Returns the same number as GetOffset_ForInternal, since a parameter is placed in its
	// function's parameter block just as a field is placed in its struct.
	int32 GetOffset_ForUFunction() const { return Offset_Internal; }
	// Offset from the start of the container. It begins at 0, so until the layout is assigned
	// every container accessor would address the container's first byte.
	void SetOffset_Internal(int32 NewOffset) { Offset_Internal = NewOffset; }

	// Address is container plus offset plus element size times index: offset 16, element size 4
	// and index 2 give byte 24. ArrayIndex must lie between 0 and ArrayDim - 1 and Container must
	// be a block laid out for the owning struct; neither is tested. ValueType only shapes the
	// returned pointer and is not compared with the property's real type.
	template <typename ValueType>
	ValueType* ContainerPtrToValuePtr(void* Container, int32 ArrayIndex = 0) const
	{
		return static_cast<ValueType*>(static_cast<void*>(static_cast<uint8*>(Container) + Offset_Internal + ElementSize * ArrayIndex));
	}
	template <typename ValueType>
	const ValueType* ContainerPtrToValuePtr(const void* Container, int32 ArrayIndex = 0) const
	{
		return static_cast<const ValueType*>(static_cast<const void*>(static_cast<const uint8*>(Container) + Offset_Internal + ElementSize * ArrayIndex));
	}

	// The C++ type as written in code. With ExtendedTypeText, a template's arguments go there ("<int32>").
	virtual FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const = 0;

	// Dest must be raw memory of at least the element size and suitably aligned. Calling this on a
	// value that is already constructed would overwrite it without running its destructor, leaking
	// whatever it owned.
	virtual void InitializeValue(void* Dest) const = 0;
	void InitializeValue_InContainer(void* Container) const { InitializeValue(ContainerPtrToValuePtr<void>(Container)); }
	// Ends the value's lifetime and leaves raw memory behind. Each initialized value needs exactly
	// one call; afterwards only InitializeValue may touch that memory.
	virtual void DestroyValue(void* Dest) const = 0;
	void DestroyValue_InContainer(void* Container) const { DestroyValue(ContainerPtrToValuePtr<void>(Container)); }
	// Back to the default-constructed value.
	void ClearValue(void* Data) const { DestroyValue(Data); InitializeValue(Data); }
	// The destructor runs before the new construction, so heap memory held by the old value is
	// released first. The value must be constructed on entry and is constructed again on return.
	void ClearValue_InContainer(void* Container) const { ClearValue(ContainerPtrToValuePtr<void>(Container)); }
	// Assigns over an existing value, so Dest must already be initialized. Copying into a fresh
	// block means calling InitializeValue first.
	virtual void CopySingleValue(void* Dest, const void* Src) const = 0;
	void CopyCompleteValue(void* Dest, const void* Src) const { CopySingleValue(Dest, Src); }
	// Applies one offset to both pointers, so Dest and Src must share the layout of the struct
	// that owns this property.
	void CopyCompleteValue_InContainer(void* Dest, const void* Src) const
	{
		CopySingleValue(ContainerPtrToValuePtr<void>(Dest), ContainerPtrToValuePtr<void>(Src));
	}
	// Strings compare with case, names without (like FName).
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const = 0;
	bool Identical_InContainer(const void* A, const void* B, int32 ArrayIndex = 0, uint32 PortFlags = 0) const
	{
		return Identical(ContainerPtrToValuePtr<void>(A, ArrayIndex), ContainerPtrToValuePtr<void>(B, ArrayIndex), PortFlags);
	}

	// Implementations append to ValueStr and keep what it already holds, which lets a struct or
	// container build its text by calling its inner properties one after another on the same
	// string.
	virtual void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const = 0;
	// Appends the value's text; false (nothing written) when Delta is given and the value equals it.
	bool ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;
	bool ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const;

	// Reads a value from the start of Buffer into PropertyPtr. Returns where reading stopped, or null on
	// failure (the value is then unspecified but valid; ErrorText, when given, receives the reason).
	const TCHAR* ImportText_Direct(const TCHAR* Buffer, void* PropertyPtr, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const;
	// Container is the start of the owning block, not the value; the offset is added here. The
	// result has the same meaning as for ImportText_Direct: a position inside Buffer, or null on
	// failure.
	const TCHAR* ImportText_InContainer(const TCHAR* Buffer, void* Container, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText = nullptr) const
	{
		return ImportText_Direct(Buffer, ContainerPtrToValuePtr<void>(Container), OwnerObject, PortFlags, ErrorText);
	}
	// The whole text must be one value (white space may follow). On failure the value keeps what it had.
	[[nodiscard]] bool TryImportText(const FString& Text, void* PropertyPtr, UObject* OwnerObject = nullptr, FString* OutError = nullptr) const;

	// Whether a value of this property holds object references the collector must see.
	virtual bool ContainsObjectReference() const { return false; }
	// Visits the object references inside one value (strong ones as strong, weak ones as weak).
	virtual void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const {}
	// The C++ type the value is, for callers that move values between typed code and parameter blocks.
	virtual const std::type_info& GetCppTypeInfo() const = 0;

protected:
	// The per-type parser that subclasses supply. It must return the position just past the text
	// it consumed, or null when the text is refused; containers and structs depend on that
	// position to carry on with the next separator. ErrorText may be null.
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const = 0;

	// Fixed at construction from the C++ type, whereas the offset below is assigned later, once
	// the owning struct's layout is known.
	int32 ElementSize = 0;
	int32 Alignment = 1;
	int32 Offset_Internal = 0;
};

// The typed half shared by every concrete property: value operations over C++ type TCpp.
template <typename TBase, typename TCpp>
class TProperty : public TBase
{
public:
	using TCppType = TCpp;

	// Size and alignment come from TCpp, so they cannot disagree with the type the operations use.
	// Extra arguments are passed after them, which means TBase needs a constructor taking name,
	// flags, size and alignment first, as FObjectPropertyBase has with its class as the fifth
	// argument.
	template <typename... ArgTypes>
	TProperty(FName InName, EPropertyFlags InFlags, ArgTypes&&... Args)
		: TBase(InName, InFlags, static_cast<int32>(sizeof(TCpp)), static_cast<int32>(alignof(TCpp)), std::forward<ArgTypes>(Args)...) {}

	// The value was created by placement new inside an untyped block, so std::launder is used to
	// obtain a pointer the compiler treats as referring to that live object. A TCpp must already
	// exist at the address; for raw memory this is undefined.
	static TCpp* GetPropertyValuePtr(void* A) { return std::launder(static_cast<TCpp*>(A)); }
	static const TCpp* GetPropertyValuePtr(const void* A) { return std::launder(static_cast<const TCpp*>(A)); }
	// Returns a reference into the caller's memory, so it ends with the value and follows later
	// changes. Being static, it does not consult any property: the caller vouches that the memory
	// holds a TCpp.
	static const TCpp& GetPropertyValue(const void* A) { return *GetPropertyValuePtr(A); }
	static void SetPropertyValue(void* A, const TCpp& Value) { *GetPropertyValuePtr(A) = Value; }
	TCpp* GetPropertyValuePtr_InContainer(void* Container, int32 ArrayIndex = 0) const { return this->template ContainerPtrToValuePtr<TCpp>(Container, ArrayIndex); }
	const TCpp* GetPropertyValuePtr_InContainer(const void* Container, int32 ArrayIndex = 0) const { return this->template ContainerPtrToValuePtr<TCpp>(Container, ArrayIndex); }
	const TCpp& GetPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const { return *GetPropertyValuePtr_InContainer(Container, ArrayIndex); }
	void SetPropertyValue_InContainer(void* Container, const TCpp& Value, int32 ArrayIndex = 0) const { *GetPropertyValuePtr_InContainer(Container, ArrayIndex) = Value; }

	// The empty parentheses value-initialize, so numbers start at 0, bools at false and pointers
	// at null. Without them a plain int32 would keep whatever bytes the block contained.
	void InitializeValue(void* Dest) const override { new (Dest) TCpp(); }
	void DestroyValue(void* Dest) const override { GetPropertyValuePtr(Dest)->~TCpp(); }
	void CopySingleValue(void* Dest, const void* Src) const override
	{
		// Skips assignment of a value to itself, so the type's assignment operator never has to
		// cope with source and destination being the same object.
		if (Dest != Src)
		{
			*GetPropertyValuePtr(Dest) = *GetPropertyValuePtr(Src);
		}
	}
	// Identifies the exact C++ type. Callers can compare it with typeid of their own type before
	// treating a parameter's memory as that type; sizes alone would not tell an int32 from a
	// float.
	const std::type_info& GetCppTypeInfo() const override { return typeid(TCpp); }
};

// Lets callers read and write a number without knowing its width. Enumerations stored through
// FEnumProperty are not of this kind: go through GetUnderlyingProperty for those.
class COREUOBJECT_API FNumericProperty : public FProperty
{
public:
	using FProperty::FProperty;

	virtual bool IsFloatingPoint() const = 0;
	virtual bool IsInteger() const = 0;
	// A byte property that carries an enumeration.
	virtual bool IsEnum() const { return false; }
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }

	// The signed and unsigned overloads rank equally for a plain int argument, so a call such as
	// SetIntPropertyValue(Data, 5) is ambiguous. Cast the value to int64 or uint64 to choose one.
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const = 0;
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
	// Sets from text; false (value unchanged) when the text is not a number of this type.
	virtual bool SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const;
	virtual FString GetNumericPropertyValueToString(const void* Data) const;
	virtual int64 GetSignedIntPropertyValue(const void* Data) const = 0;
	virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(const void* Data) const = 0;
};

namespace QelPropertyText
{
	COREUOBJECT_API FString NumericTypeName(const std::type_info& Type);
	template <typename T>
	const TCHAR* ImportNumber(const TCHAR* Buffer, T& OutValue);
	template <typename T>
	FString ExportNumber(T Value);
	// Receives ErrorText exactly as the importing caller passed it, and that argument defaults to
	// null, so a null device has to be accepted.
	COREUOBJECT_API void ReportInvalidValue(FOutputDevice* ErrorText, const TCHAR* Buffer, const FString& TypeName);
}

// Implements the numeric interface once for all widths by converting with static_cast. The setters
// do not check ranges; refusing numbers that do not fit is left to the text import.
template <typename TCpp>
class TProperty_Numeric : public TProperty<FNumericProperty, TCpp>
{
	using Base = TProperty<FNumericProperty, TCpp>;

public:
	using Base::Base;

	// ExtendedTypeText is left alone because a number's type has no template arguments to report.
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return QelPropertyText::NumericTypeName(typeid(TCpp)); }
	bool IsFloatingPoint() const override { return std::is_floating_point_v<TCpp>; }
	bool IsInteger() const override { return std::is_integral_v<TCpp>; }
	// A value too large for the type keeps only its low bits: 300 written to a uint8 property is
	// stored as 44, since 300 - 256 = 44. Check the range beforehand if that matters.
	void SetIntPropertyValue(void* Data, uint64 Value) const override { *Base::GetPropertyValuePtr(Data) = static_cast<TCpp>(Value); }
	void SetIntPropertyValue(void* Data, int64 Value) const override { *Base::GetPropertyValuePtr(Data) = static_cast<TCpp>(Value); }
	// For integer types the fraction is dropped toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
	// The truncated number must fit the type, as the language leaves the conversion undefined
	// otherwise.
	void SetFloatingPointPropertyValue(void* Data, double Value) const override { *Base::GetPropertyValuePtr(Data) = static_cast<TCpp>(Value); }
	int64 GetSignedIntPropertyValue(const void* Data) const override { return static_cast<int64>(Base::GetPropertyValue(Data)); }
	// Negative numbers wrap around: an int8 holding -1 is returned as 18446744073709551615. Use
	// the signed getter for signed types, and this one for uint64 values above the int64 range.
	uint64 GetUnsignedIntPropertyValue(const void* Data) const override { return static_cast<uint64>(Base::GetPropertyValue(Data)); }
	// A double represents integers exactly only up to 2^53, so a 64-bit property holding
	// 9007199254740993 is returned as 9007199254740992. Use the integer getters when every digit
	// counts.
	double GetFloatingPointPropertyValue(const void* Data) const override { return static_cast<double>(Base::GetPropertyValue(Data)); }
	// Plain C++ equality, with no tolerance for floating-point types: 0.0 equals -0.0, and a NaN
	// differs from everything, itself included, so a property holding NaN always looks changed.
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return Base::GetPropertyValue(A) == Base::GetPropertyValue(B); }
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override
	{
		ValueStr += QelPropertyText::ExportNumber(Base::GetPropertyValue(PropertyValue));
	}

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override
	{
		// The number is parsed straight into the property's memory, which must already be
		// initialized. A null result is both the failure signal passed to the caller and the
		// trigger for the error report.
		const TCHAR* End = QelPropertyText::ImportNumber(Buffer, *Base::GetPropertyValuePtr(Data));
		if (!End)
		{
			QelPropertyText::ReportInvalidValue(ErrorText, Buffer, GetCPPType());
		}
		return End;
	}
};

// The fixed-width kinds differ only in their C++ type and add no behaviour. They are distinct
// classes so that CastField can tell, say, an int32 from a uint32; the inherited constructor needs
// only a name and flags.
class COREUOBJECT_API FInt8Property : public TProperty_Numeric<int8> { public: using TProperty_Numeric::TProperty_Numeric; };
class COREUOBJECT_API FInt16Property : public TProperty_Numeric<int16> { public: using TProperty_Numeric::TProperty_Numeric; };
class COREUOBJECT_API FIntProperty : public TProperty_Numeric<int32> { public: using TProperty_Numeric::TProperty_Numeric; };
class COREUOBJECT_API FInt64Property : public TProperty_Numeric<int64> { public: using TProperty_Numeric::TProperty_Numeric; };
class COREUOBJECT_API FUInt16Property : public TProperty_Numeric<uint16> { public: using TProperty_Numeric::TProperty_Numeric; };
class COREUOBJECT_API FUInt32Property : public TProperty_Numeric<uint32> { public: using TProperty_Numeric::TProperty_Numeric; };
class COREUOBJECT_API FUInt64Property : public TProperty_Numeric<uint64> { public: using TProperty_Numeric::TProperty_Numeric; };
class COREUOBJECT_API FFloatProperty : public TProperty_Numeric<float> { public: using TProperty_Numeric::TProperty_Numeric; };
class COREUOBJECT_API FDoubleProperty : public TProperty_Numeric<double> { public: using TProperty_Numeric::TProperty_Numeric; };

// uint8, optionally carrying an enumeration (TEnumAsByte-style fields); "uint8" without one.
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
public:
	// InEnum may be null, which makes this an ordinary number. IsEnum and GetIntPropertyEnum both
	// derive from that one pointer, so they cannot contradict each other.
	FByteProperty(FName InName, EPropertyFlags InFlags, UEnum* InEnum = nullptr) : TProperty_Numeric(InName, InFlags), Enum(InEnum) {}

	UEnum* Enum = nullptr;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool IsEnum() const override { return Enum != nullptr; }
	UEnum* GetIntPropertyEnum() const override { return Enum; }
	// Import and export replace the numeric versions because a byte with an enumeration is written
	// as an entry name. Both directions have to agree on the form, or exported text would not read
	// back.
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FBoolProperty : public TProperty<FProperty, bool>
{
public:
	using TProperty::TProperty;

	// The value is a whole C++ bool with its own address, never a bit within a shared byte, so the
	// generic pointer-based copy and compare work without a mask.
	bool IsNativeBool() const { return true; }
	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("bool"); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return GetPropertyValue(A) == GetPropertyValue(B); }
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FStrProperty : public TProperty<FProperty, FString>
{
public:
	using TProperty::TProperty;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FString"); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FNameProperty : public TProperty<FProperty, FName>
{
public:
	using TProperty::TProperty;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FName"); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return GetPropertyValue(A) == GetPropertyValue(B); }
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FTextProperty : public TProperty<FProperty, FText>
{
public:
	using TProperty::TProperty;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override { return TEXT("FText"); }
	// FText offers no equality operator, so the comparison goes through EqualTo.
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override { return GetPropertyValue(A).EqualTo(GetPropertyValue(B)); }
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;
};

// An enumeration stored in its underlying integer type.
class COREUOBJECT_API FEnumProperty : public FProperty
{
public:
	// Takes ownership of the underlying numeric property. That property is applied to the same
	// memory as this one, so InSize and InAlignment must match its integer type. Constructing,
	// copying and comparing are still pure here and come from a subclass that knows the
	// enumeration's C++ type.
	FEnumProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, UEnum* InEnum, TUniquePtr<FNumericProperty> InUnderlying);

	UEnum* GetEnum() const { return Enum; }
	// A borrowed pointer that lives as long as this property. Pass it the value's own address, not
	// the container's, to read or write the entry as a number.
	FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp.Get(); }

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;

private:
	UEnum* Enum;
	TUniquePtr<FNumericProperty> UnderlyingProp;
};

// Common ground for raw, weak and soft references, whose stored forms differ. Callers work with
// plain UObject pointers through the virtual getter and setter, and each kind translates to its
// own representation, so the memory must not be read as a UObject pointer directly.
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
public:
	FObjectPropertyBase(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, UClass* InPropertyClass)
		: FProperty(InName, InFlags, InSize, InAlignment), PropertyClass(InPropertyClass) {}

	// The class a stored object has to belong to. Changing it does not revisit values that are
	// already stored, which may then no longer fit.
	UClass* PropertyClass = nullptr;
	void SetPropertyClass(UClass* NewPropertyClass) { PropertyClass = NewPropertyClass; }

	// The object the value refers to (resolved in memory for soft references), or null.
	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const = 0;
	// Sets the value; an object that does not fit the property's class sets null.
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const = 0;
	UObject* GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex = 0) const
	{
		return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex));
	}
	void SetObjectPropertyValue_InContainer(void* ContainerAddress, UObject* Value, int32 ArrayIndex = 0) const
	{
		SetObjectPropertyValue(ContainerPtrToValuePtr<void>(ContainerAddress, ArrayIndex), Value);
	}
	// Whether Object may be stored (null always may).
	virtual bool AllowObject(const UObject* Object) const;

	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;
	// Answers for the property's type, not for a particular value, so it is true even while the
	// reference is null. The base VisitReferences does nothing; the subclass that knows the stored
	// pointer type has to present it to the collector.
	bool ContainsObjectReference() const override { return true; }
};

// A class reference (UClass*, TSubclassOf<T>); PropertyClass is UClass, MetaClass the required base.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
public:
	FClassProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, UClass* InMetaClass);

	UClass* MetaClass = nullptr;
	void SetMetaClass(UClass* NewMetaClass) { MetaClass = NewMetaClass; }
	// Overridden because the value is itself a class: PropertyClass can only say that it is a
	// UClass, while the required base is held in MetaClass.
	bool AllowObject(const UObject* Object) const override;
};

class COREUOBJECT_API FWeakObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;
	// True although a weak reference keeps nothing alive. A collector that rewrites references, as
	// duplication does, must still reach it through HandleWeakObjectReference; the default version
	// of that method ignores it.
	bool ContainsObjectReference() const override { return true; }
};

struct FSoftObjectPath;

// A path to an object; the value resolves only to objects already in memory.
class COREUOBJECT_API FSoftObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;

	// Reads the path without resolving it. GetObjectPropertyValue returns null for an object that
	// is not in memory, so copying a value by way of the object would lose the path, whereas this
	// pair of methods preserves it.
	virtual FSoftObjectPath GetSoftObjectPathValue(const void* PropertyValueAddress) const = 0;
	virtual void SetSoftObjectPathValue(void* PropertyValueAddress, const FSoftObjectPath& Path) const = 0;
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;
};

class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
public:
	FSoftClassProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, UClass* InMetaClass);

	UClass* MetaClass = nullptr;
	void SetMetaClass(UClass* NewMetaClass) { MetaClass = NewMetaClass; }
	bool AllowObject(const UObject* Object) const override;
};

// Handles a struct whose C++ type is known only at run time through its UScriptStruct, which is
// why the value operations are overridden individually and not taken from TProperty. The
// constructor asks for no size or alignment, unlike the container kinds.
class COREUOBJECT_API FStructProperty : public FProperty
{
public:
	FStructProperty(FName InName, EPropertyFlags InFlags, UScriptStruct* InStruct);

	UScriptStruct* Struct = nullptr;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	void InitializeValue(void* Dest) const override;
	void DestroyValue(void* Dest) const override;
	void CopySingleValue(void* Dest, const void* Src) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	// Depends on the struct's contents, so it has no constant answer, unlike the object kinds: a
	// struct counts when something inside it holds a reference.
	bool ContainsObjectReference() const override;
	void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override;
	const std::type_info& GetCppTypeInfo() const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;
};

class FScriptArrayHelper;
class FScriptMapHelper;
class FScriptSetHelper;

class COREUOBJECT_API FArrayProperty : public FProperty
{
public:
	// Takes ownership of the element property. That property describes one element and is used
	// with element addresses, never with the address of the array.
	FArrayProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, TUniquePtr<FProperty> InInner);

	// Borrowed pointer for everyday use; OwnedInner keeps the object alive. It must not be null,
	// since ContainsObjectReference follows it unchecked.
	FProperty* Inner = nullptr;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	bool ContainsObjectReference() const override { return Inner->ContainsObjectReference(); }
	void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override;

protected:
	// The Array_ functions are protected, and the helper is the way in for outside code. They are
	// pure because resizing or inserting needs the real element type, which only a concrete
	// subclass has.
	friend class FScriptArrayHelper;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;

	virtual int32 Array_Num(const void* ArrayPtr) const = 0;
	virtual uint8* Array_GetData(void* ArrayPtr) const = 0;
	// New elements are default-constructed.
	virtual void Array_Resize(void* ArrayPtr, int32 NewNum) const = 0;
	virtual void Array_Insert(void* ArrayPtr, int32 Index, int32 Count) const = 0;
	virtual void Array_Remove(void* ArrayPtr, int32 Index, int32 Count) const = 0;

private:
	TUniquePtr<FProperty> OwnedInner;
};

// TOptional<T>: a value property (the set value) and a set flag.
class COREUOBJECT_API FOptionalProperty : public FProperty
{
public:
	FOptionalProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, TUniquePtr<FProperty> InValueProperty);

	// Borrowed pointer to the property describing the wrapped value. Use it only with addresses
	// obtained from this optional while it is set, because an unset optional holds no constructed
	// value to read, copy or destroy.
	FProperty* GetValueProperty() const { return ValueProperty.Get(); }
	virtual bool IsSet(const void* Data) const = 0;
	// Sets the optional to a default-constructed value and returns where it lives.
	virtual void* MarkSetAndGetInitializedValuePointerToReplace(void* Data) const = 0;
	virtual void MarkUnset(void* Data) const = 0;
	// The set value, or null when unset.
	virtual const void* GetValuePointerForReadIfSet(const void* Data) const = 0;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	// True as soon as the wrapped type can hold references, even if the optional is unset at the
	// moment, so visiting must check for a value before descending.
	bool ContainsObjectReference() const override { return ValueProperty->ContainsObjectReference(); }
	void VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;

private:
	TUniquePtr<FProperty> ValueProperty;
};

class COREUOBJECT_API FMapProperty : public FProperty
{
public:
	FMapProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, TUniquePtr<FProperty> InKeyProp, TUniquePtr<FProperty> InValueProp);

	FProperty* KeyProp = nullptr;
	FProperty* ValueProp = nullptr;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	// Either side is enough: a map from names to objects must be visited because of its values
	// alone. The base VisitReferences does nothing, so a concrete map has to walk its pairs itself
	// for the references to be seen.
	bool ContainsObjectReference() const override { return KeyProp->ContainsObjectReference() || ValueProp->ContainsObjectReference(); }

protected:
	friend class FScriptMapHelper;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;

	virtual int32 Map_Num(const void* MapPtr) const = 0;
	// Pairs in iteration order; the key must not be changed through the pointer.
	virtual void Map_GetPair(void* MapPtr, int32 Index, void*& OutKey, void*& OutValue) const = 0;
	virtual void* Map_Find(void* MapPtr, const void* Key) const = 0;
	// Adds or replaces; returns the stored value.
	virtual void* Map_Add(void* MapPtr, const void* Key, const void* Value) const = 0;
	virtual void Map_Remove(void* MapPtr, const void* Key) const = 0;
	virtual void Map_Empty(void* MapPtr) const = 0;

private:
	// These two own the key and value properties, while the public KeyProp and ValueProp are the
	// borrowed pointers that other code reads.
	TUniquePtr<FProperty> OwnedKey;
	TUniquePtr<FProperty> OwnedValue;
};

class COREUOBJECT_API FSetProperty : public FProperty
{
public:
	FSetProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, TUniquePtr<FProperty> InElementProp);

	FProperty* ElementProp = nullptr;

	FString GetCPPType(FString* ExtendedTypeText = nullptr, uint32 CPPExportFlags = 0) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope = nullptr) const override;
	bool ContainsObjectReference() const override { return ElementProp->ContainsObjectReference(); }

protected:
	friend class FScriptSetHelper;
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const override;

	virtual int32 Set_Num(const void* SetPtr) const = 0;
	// Elements are handed out as const because a set finds an element by its contents; altering
	// one in place would leave it where lookups no longer expect it. Remove the old element and
	// add the new one instead.
	virtual const void* Set_GetElement(const void* SetPtr, int32 Index) const = 0;
	virtual bool Set_Contains(const void* SetPtr, const void* Element) const = 0;
	virtual void Set_Add(void* SetPtr, const void* Element) const = 0;
	virtual void Set_Remove(void* SetPtr, const void* Element) const = 0;
	virtual void Set_Empty(void* SetPtr) const = 0;

private:
	TUniquePtr<FProperty> OwnedElement;
};

// Element access to a reflected TArray value. Element pointers stay valid until the array is resized.
class COREUOBJECT_API FScriptArrayHelper
{
public:
	// Keeps two borrowed pointers, so both the property and the array must outlive the helper. The
	// array is accepted as const so that readers can use the helper as well; the modifying methods
	// write through the same pointer, so call them only on an array that is really mutable.
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
		: Property(InProperty), Array(const_cast<void*>(InArray)) {}

	int32 Num() const { return Property->Array_Num(Array); }
	// Asks for the current count each time, so it stays right after a resize. On an empty array
	// even index 0 is invalid.
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	uint8* GetRawPtr(int32 Index = 0) const;
	int32 AddValue() { return AddValues(1); }
	int32 AddValues(int32 Count);
	void InsertValues(int32 Index, int32 Count = 1);
	void RemoveValues(int32 Index, int32 Count = 1);
	void EmptyValues() { Property->Array_Resize(Array, 0); }
	void Resize(int32 NewNum) { Property->Array_Resize(Array, NewNum); }
	// Emptying first makes all Count elements new and default-constructed; resizing directly could
	// leave earlier elements with their old values. Element pointers taken before the call are no
	// longer usable.
	void EmptyAndAddValues(int32 Count) { EmptyValues(); AddValues(Count); }

private:
	const FArrayProperty* Property;
	void* Array;
};

// Pair access to a reflected TMap value, in iteration order.
class COREUOBJECT_API FScriptMapHelper
{
public:
	FScriptMapHelper(const FMapProperty* InProperty, const void* InMap)
		: Property(InProperty), Map(const_cast<void*>(InMap)) {}

	int32 Num() const { return Property->Map_Num(Map); }
	const FProperty* GetKeyProperty() const { return Property->KeyProp; }
	const FProperty* GetValueProperty() const { return Property->ValueProp; }
	uint8* GetKeyPtr(int32 Index) const;
	uint8* GetValuePtr(int32 Index) const;
	// Takes a pointer to the key itself, not a hash, and the key must be of the map's key type.
	// The result points at the stored value, not at the pair.
	uint8* FindValueFromHash(const void* KeyPtr) const { return static_cast<uint8*>(Property->Map_Find(Map, KeyPtr)); }
	// Replaces the value if the key is already present, so adding the same key twice leaves one
	// pair. Indices and pointers obtained earlier should be fetched again after a change.
	void AddPair(const void* KeyPtr, const void* ValuePtr) { Property->Map_Add(Map, KeyPtr, ValuePtr); }
	void RemovePair(const void* KeyPtr) { Property->Map_Remove(Map, KeyPtr); }
	void EmptyValues() { Property->Map_Empty(Map); }

private:
	const FMapProperty* Property;
	void* Map;
};

// Element access to a reflected TSet value, by position for reading and by value for everything
// else. It borrows the property and the set, and the modifying methods need a set that is really
// mutable.
class COREUOBJECT_API FScriptSetHelper
{
public:
	FScriptSetHelper(const FSetProperty* InProperty, const void* InSet)
		: Property(InProperty), Set(const_cast<void*>(InSet)) {}

	int32 Num() const { return Property->Set_Num(Set); }
	const FProperty* GetElementProperty() const { return Property->ElementProp; }
	const uint8* GetElementPtr(int32 Index) const { return static_cast<const uint8*>(Property->Set_GetElement(Set, Index)); }
	bool Contains(const void* ElementPtr) const { return Property->Set_Contains(Set, ElementPtr); }
	void AddElement(const void* ElementPtr) { Property->Set_Add(Set, ElementPtr); }
	void RemoveElement(const void* ElementPtr) { Property->Set_Remove(Set, ElementPtr); }
	void EmptyElements() { Property->Set_Empty(Set); }

private:
	const FSetProperty* Property;
	void* Set;
};

// Gives null both for a null field and for a field of another kind, so the result of a lookup can
// be passed in without a test of its own. Derived kinds are accepted.
template <typename FieldType>
FieldType* CastField(FField* Src)
{
	return dynamic_cast<FieldType*>(Src);
}

template <typename FieldType>
const FieldType* CastField(const FField* Src)
{
	return dynamic_cast<const FieldType*>(Src);
}

template <typename FieldType>
FieldType* CastFieldChecked(FField* Src)
{
	FieldType* Result = dynamic_cast<FieldType*>(Src);
	// A null Src fails this check as well as a field of the wrong kind, so use the checked form
	// only where the kind is already certain.
	check(Result);
	return Result;
}

template <typename FieldType>
const FieldType* CastFieldChecked(const FField* Src)
{
	const FieldType* Result = dynamic_cast<const FieldType*>(Src);
	check(Result);
	return Result;
}

// The property of that name on Owner or a super struct (the name ignores case), when it is a T.
template <typename T>
T* FindFProperty(const UStruct* Owner, FName FieldName)
{
	// A null owner gives null. A property that has the name but another kind also gives null, so
	// the result does not distinguish a missing property from one of a different type.
	return Owner ? CastField<T>(Owner->FindPropertyByName(FieldName)) : nullptr;
}

namespace EFieldIteratorFlags
{
	enum SuperClassFlags { ExcludeSuper = 0, IncludeSuper };
	enum DeprecatedPropertyFlags { ExcludeDeprecated = 0, IncludeDeprecated };
	enum InterfaceClassFlags { ExcludeInterfaces = 0, IncludeInterfaces };
}

// The fields of type T (a property kind, or UFunction) of a struct: its own in declaration order, then,
// with IncludeSuper, each super struct's.
template <class T>
class TFieldIterator
{
	// Properties and functions live in separate lists with unrelated node types, FField and
	// UField. This constant selects the node type, the starting list and the filters at compile
	// time.
	static constexpr bool bIsProperty = std::is_base_of_v<FField, T>;
	using FieldBase = std::conditional_t<bIsProperty, FField, UField>;

public:
	explicit TFieldIterator(const UStruct* InStruct,
		EFieldIteratorFlags::SuperClassFlags SuperClassFlags = EFieldIteratorFlags::IncludeSuper,
		EFieldIteratorFlags::DeprecatedPropertyFlags DeprecatedFlags = EFieldIteratorFlags::IncludeDeprecated,
		EFieldIteratorFlags::InterfaceClassFlags InterfaceFlags = EFieldIteratorFlags::ExcludeInterfaces)
		: Struct(InStruct), bIncludeSuper(SuperClassFlags == EFieldIteratorFlags::IncludeSuper),
		  bIncludeDeprecated(DeprecatedFlags == EFieldIteratorFlags::IncludeDeprecated)
	{
		// A null struct gives an iterator that is finished at once. Otherwise the first list entry
		// may be of the wrong kind, so Settle must run before the iterator is used.
		Field = Struct ? First(Struct) : nullptr;
		Settle();
	}

	explicit operator bool() const { return Field != nullptr; }
	bool operator!() const { return Field == nullptr; }
	// Compares only the current field, so any two finished iterators are equal regardless of the
	// struct they started from. Range loops rely on this to recognize the end.
	bool operator==(const TFieldIterator& Other) const { return Field == Other.Field; }
	bool operator!=(const TFieldIterator& Other) const { return Field != Other.Field; }
	TFieldIterator& operator++()
	{
		check(Field);
		// Reads the link of the current field, so removing or destroying that field during the
		// loop body breaks the iteration. Settle then skips entries that do not qualify.
		Field = Field->Next;
		Settle();
		return *this;
	}
	// The static_cast is sound because Settle stops only on a field that passed the dynamic_cast
	// in Accepts, or on null.
	T* operator*() const { return static_cast<T*>(Field); }
	T* operator->() const { return static_cast<T*>(Field); }
	// The struct whose list is being walked now, not necessarily the one passed in: it moves up
	// with the iteration, and is null once all super structs are exhausted.
	const UStruct* GetStruct() const { return Struct; }

private:
	static FieldBase* First(const UStruct* InStruct)
	{
		// Must be decided at compile time, because the two lists have different pointer types and
		// only one of them converts to FieldBase for a given T.
		if constexpr (bIsProperty) { return InStruct->ChildProperties; }
		else { return InStruct->Children; }
	}
	bool Accepts(FieldBase* Candidate) const
	{
		if (!dynamic_cast<T*>(Candidate))
		{
			return false;
		}
		// Only properties carry flags, so this branch is discarded for functions, where the cast
		// to FProperty would not compile.
		if constexpr (bIsProperty)
		{
			if (!bIncludeDeprecated && static_cast<FProperty*>(Candidate)->HasAnyPropertyFlags(CPF_Deprecated))
			{
				return false;
			}
		}
		return true;
	}
	// Moves forward to the nearest acceptable field, beginning with the current one. If a class
	// holds B1 and its super class holds A1 and A2, the order is B1, A1, A2. A struct with no
	// matching field is passed over by the outer loop, which continues with its super struct until
	// a match turns up or the chain ends.
	void Settle()
	{
		while (Struct)
		{
			while (Field && !Accepts(Field))
			{
				Field = Field->Next;
			}
			// Without super structs the walk ends here with Field null, even though Struct still
			// points at the original struct; it is Field alone that marks the end.
			if (Field || !bIncludeSuper)
			{
				return;
			}
			Struct = Struct->GetSuperStruct();
			Field = Struct ? First(Struct) : nullptr;
		}
	}

	const UStruct* Struct;
	FieldBase* Field = nullptr;
	bool bIncludeSuper;
	bool bIncludeDeprecated;
};

// Adapter for range-based for loops. It stores only the starting iterator and returns copies of
// it, so one range can be walked several times.
template <class T>
struct TFieldRange
{
	explicit TFieldRange(const UStruct* InStruct, EFieldIteratorFlags::SuperClassFlags SuperClassFlags = EFieldIteratorFlags::IncludeSuper)
		: Begin(InStruct, SuperClassFlags) {}

	TFieldIterator<T> begin() const { return Begin; }
	// Built from a null struct, so its Field is null and it equals any iterator that has run out.
	TFieldIterator<T> end() const { return TFieldIterator<T>(nullptr); }

private:
	TFieldIterator<T> Begin;
};

namespace EPropertyChangeType
{
	// Each value is a separate bit, so a set of change kinds can be tested with one mask: ArrayAdd
	// is 2 and ArrayRemove is 4, and together they form 6.
	enum Type : uint32
	{
		Unspecified = 1 << 0,
		ArrayAdd = 1 << 1,
		ArrayRemove = 1 << 2,
		ArrayClear = 1 << 3,
		ValueSet = 1 << 4,
		Duplicate = 1 << 5,
		Interactive = 1 << 6,
		Redirected = 1 << 7,
		ArrayMove = 1 << 8,
		ToggleEditable = 1 << 9,
	};
}

// What an edit changed: the property edited and the member property of the object that holds it.
struct FPropertyChangedEvent
{
	// Sets both properties to the edited one, which is right for a direct member. When the edit
	// lies inside a nested struct or container, the caller has to set MemberProperty afterwards to
	// the member that encloses it.
	explicit FPropertyChangedEvent(FProperty* InProperty, EPropertyChangeType::Type InChangeType = EPropertyChangeType::Unspecified)
		: Property(InProperty), MemberProperty(InProperty), ChangeType(InChangeType) {}

	// A null property yields the empty name, so listeners can compare names without first testing
	// the pointer.
	FName GetPropertyName() const { return Property ? Property->GetFName() : FName(); }
	FName GetMemberPropertyName() const { return MemberProperty ? MemberProperty->GetFName() : FName(); }

	FProperty* Property = nullptr;
	FProperty* MemberProperty = nullptr;
	EPropertyChangeType::Type ChangeType = EPropertyChangeType::Unspecified;
};
