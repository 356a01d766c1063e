#include "PropertyText.h"
#include "UObjectInternals.h"

namespace
{
	// "None" and the empty text name no object; "Class'/Path.Name'" is read as its path.
	bool ReadObjectPath(const TCHAR*& Buffer, int32 PortFlags, FString& OutPath)
	{
		QelPropertyText::SkipWhitespace(Buffer);
		if (!QelPropertyText::ReadDelimitedValue(Buffer, OutPath))
		{
			return false;
		}
		int32 FirstQuote = INDEX_NONE;
		int32 LastQuote = INDEX_NONE;
		// Takes what lies between the first and last quote. In "Class'/Game/A.B'" the quotes are
		// at 5 and 15, so Mid(6, 9) gives "/Game/A.B". With a single quote both searches find the
		// same position and the text is kept as it is.
		if (OutPath.FindChar(TEXT('\''), FirstQuote) && OutPath.FindLastChar(TEXT('\''), LastQuote) && LastQuote > FirstQuote)
		{
			OutPath = OutPath.Mid(FirstQuote + 1, LastQuote - FirstQuote - 1);
		}
		// Tested after the quotes are stripped, so "Class'None'" also ends up as the empty path.
		if (OutPath.Equals(TEXT("None"), ESearchCase::IgnoreCase))
		{
			OutPath.Empty();
		}
		return true;
	}
}

namespace QelReflection
{
	FString ClassCPPName(const UClass* Class)
	{
		return Class ? FString(Class->GetPrefixCPP()) + Class->GetName() : FString(TEXT("UObject"));
	}

	// When ExtendedTypeText is given, the name is split: "TArray" is returned and "<int32>" goes
	// into the other string. When it is null, the result is the joined "TArray<int32>".
	FString TemplateCPPType(const TCHAR* Template, const FString& Argument, FString* ExtendedTypeText)
	{
		const FString Arguments = FString(TEXT("<")) + Argument + TEXT(">");
		if (ExtendedTypeText)
		{
			*ExtendedTypeText = Arguments;
			return Template;
		}
		return FString(Template) + Arguments;
	}

	// Stops on a null enum instead of passing it on, so callers can use the result directly.
	UEnum* CheckedStaticEnum(UEnum* Enum, const std::type_info& Type)
	{
		checkf(Enum, TEXT("an enumeration used by a reflected field or parameter was never registered with IMPLEMENT_ENUM"));
		return Enum;
	}

	void VisitObjectReference(const FObjectPropertyBase& Property, void* Value, FReferenceCollector& Collector, const UObject* Referencer)
	{
		UObject* Before = Property.GetObjectPropertyValue(Value);
		UObject* After = Before;
		Collector.HandleObjectReference(After, Referencer, &Property);
		if (After != Before)
		{
			Property.SetObjectPropertyValue(Value, After);
		}
	}
}

bool FObjectPropertyBase::AllowObject(const UObject* Object) const
{
	// Null fits whatever the class is, so a reference can always be cleared.
	return !Object || Object->IsA(PropertyClass);
}

void FObjectPropertyBase::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const UObject* Object = GetObjectPropertyValue(PropertyValue);
	// "None" is what ReadObjectPath turns back into the empty path, so a null reference survives
	// export and import.
	ValueStr += Object ? Object->GetPathName() : FString(TEXT("None"));
}

const TCHAR* FObjectPropertyBase::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = Buffer;
	FString Path;
	if (!ReadObjectPath(Cursor, PortFlags, Path))
	{
		QelPropertyText::ReportError(ErrorText, TEXT("The quoted text is not closed"));
		return nullptr;
	}
	if (Path.IsEmpty())
	{
		SetObjectPropertyValue(Data, nullptr);
		return Cursor;
	}
	// The path is first looked up on its own and only then inside OwnerObject. A match from the
	// first lookup therefore wins over an object of the same name within the owner.
	UObject* Found = StaticFindObject(nullptr, nullptr, *Path);
	if (!Found && OwnerObject)
	{
		Found = StaticFindObject(nullptr, OwnerObject, *Path);
	}
	if (!Found)
	{
		QelPropertyText::ReportError(ErrorText, FString::Printf(TEXT("No object is named '%s'"), *Path));
		return nullptr;
	}
	if (!AllowObject(Found))
	{
		QelPropertyText::ReportError(ErrorText, FString::Printf(TEXT("'%s' does not fit %s"), *Path, *GetCPPType()));
		return nullptr;
	}
	// Data is written only once the object has been found and accepted, so a failed import leaves
	// the old reference in place.
	SetObjectPropertyValue(Data, Found);
	return Cursor;
}

// The value held is itself a class object, hence UClass as the property class. MetaClass is the
// further limit on which classes are accepted.
FClassProperty::FClassProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, UClass* InMetaClass)
	: FObjectProperty(InName, InFlags, InSize, InAlignment, UClass::StaticClass()), MetaClass(InMetaClass)
{
}

bool FClassProperty::AllowObject(const UObject* Object) const
{
	const UClass* Class = Cast<UClass>(Object);
	// An object that is not a class makes the cast give null and is refused, while a null Object
	// passes by the first test.
	return !Object || (Class && Class->IsChildOf(MetaClass));
}

FSoftClassProperty::FSoftClassProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, UClass* InMetaClass)
	: FSoftObjectProperty(InName, InFlags, InSize, InAlignment, UClass::StaticClass()), MetaClass(InMetaClass)
{
}

bool FSoftClassProperty::AllowObject(const UObject* Object) const
{
	const UClass* Class = Cast<UClass>(Object);
	return !Object || (Class && Class->IsChildOf(MetaClass));
}

void FSoftObjectProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FSoftObjectPath Path = GetSoftObjectPathValue(PropertyValue);
	ValueStr += Path.IsNull() ? FString(TEXT("None")) : Path.ToString();
}

const TCHAR* FSoftObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = Buffer;
	FString Path;
	if (!ReadObjectPath(Cursor, PortFlags, Path))
	{
		QelPropertyText::ReportError(ErrorText, TEXT("The quoted text is not closed"));
		return nullptr;
	}
	// Nothing is looked up here, so the path may name an object that does not exist yet. "None"
	// arrives as the empty path.
	SetSoftObjectPathValue(Data, FSoftObjectPath(Path));
	return Cursor;
}

// Size and alignment are taken from the struct at this point, so InStruct must not be null and its
// layout must already be set.
FStructProperty::FStructProperty(FName InName, EPropertyFlags InFlags, UScriptStruct* InStruct)
	: FProperty(InName, InFlags, InStruct->GetStructureSize(), InStruct->GetMinAlignment()), Struct(InStruct)
{
}

FString FStructProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return Struct->GetStructCPPName();
}

void FStructProperty::InitializeValue(void* Dest) const
{
	Struct->InitializeStruct(Dest);
}

void FStructProperty::DestroyValue(void* Dest) const
{
	Struct->DestroyStruct(Dest);
}

void FStructProperty::CopySingleValue(void* Dest, const void* Src) const
{
	Struct->CopyScriptStruct(Dest, Src);
}

bool FStructProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return Struct->CompareScriptStruct(A, B, PortFlags);
}

void FStructProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Unlike the containers, this passes DefaultValue on, which a native exporter of the struct
	// can make use of.
	Struct->ExportText(ValueStr, PropertyValue, DefaultValue, Parent, PortFlags, ExportRootScope);
}

const TCHAR* FStructProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	return Struct->ImportText(Buffer, Data, OwnerObject, PortFlags, ErrorText, Struct->GetStructCPPName());
}

bool FStructProperty::ContainsObjectReference() const
{
	return !Struct->GetReferenceProperties().IsEmpty();
}

void FStructProperty::VisitReferences(void* Value, FReferenceCollector& Collector, const UObject* Referencer) const
{
	for (FProperty* Property : Struct->GetReferenceProperties())
	{
		// The reference properties hold offsets within the struct, so Value, the start of the
		// struct, serves as their container.
		Property->VisitReferences(Property->ContainerPtrToValuePtr<void>(Value), Collector, Referencer);
	}
}

const std::type_info& FStructProperty::GetCppTypeInfo() const
{
	// Needs a struct that has its C++ operations set, as AllocateNativeStruct does for native
	// ones; the pointer is not checked.
	return Struct->GetCppStructOps()->GetCppTypeInfo();
}

void UScriptStruct::ExportText(FString& ValueStr, const void* Value, const void* Defaults, UObject* OwnerObject, int32 PortFlags, UObject* ExportRootScope, bool bAllowNativeOverride) const
{
	// A native exporter that returns false falls through to the field list below. Import differs:
	// there the native routine's result is final.
	if (bAllowNativeOverride && CppStructOps && CppStructOps->HasExportTextItem()
		&& CppStructOps->ExportTextItem(ValueStr, Value, Defaults, OwnerObject, PortFlags, ExportRootScope))
	{
		return;
	}
	ValueStr += TEXT("(");
	bool bFirst = true;
	for (TFieldIterator<FProperty> It(this); It; ++It)
	{
		if (!bFirst)
		{
			ValueStr += TEXT(",");
		}
		bFirst = false;
		ValueStr += It->GetName();
		ValueStr += TEXT("=");
		// Fields get null as their default, so each one is written out, whatever Defaults holds;
		// Defaults reaches only the native exporter. A struct with two fields gives "(X=1,Y=2)".
		It->ExportTextItem_Direct(ValueStr, It->ContainerPtrToValuePtr<void>(Value), nullptr, OwnerObject, PortFlags | PPF_Delimited, ExportRootScope);
	}
	ValueStr += TEXT(")");
}

const TCHAR* UScriptStruct::ImportText(const TCHAR* Buffer, void* Value, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText, const FString& StructName, bool bAllowNativeOverride) const
{
	if (bAllowNativeOverride && CppStructOps && CppStructOps->HasImportTextItem())
	{
		const TCHAR* Cursor = Buffer;
		return CppStructOps->ImportTextItem(Cursor, Value, PortFlags, OwnerObject, ErrorText) ? Cursor : nullptr;
	}
	const FString What = TEXT("a ") + StructName;
	return QelPropertyText::ImportList(Buffer, ErrorText, *What, [&](const TCHAR* Cursor) -> const TCHAR*
		{
			const TCHAR* NameStart = Cursor;
			while (*Cursor && *Cursor != TEXT('=') && !QelPropertyText::IsValueEnd(*Cursor))
			{
				++Cursor;
			}
			const FString FieldName(NameStart, static_cast<int32>(Cursor - NameStart));
			if (!QelPropertyText::Expect(Cursor, TEXT('=')))
			{
				QelPropertyText::ReportError(ErrorText, FString::Printf(TEXT("Expected '=' after %s in a %s"), *FieldName, *StructName));
				return nullptr;
			}
			FProperty* Field = FieldName.IsEmpty() || FieldName.Len() > FName::MaxLength ? nullptr : FindPropertyByName(FName(FieldName));
			if (!Field)
			{
				QelPropertyText::ReportError(ErrorText, FString::Printf(TEXT("%s has no field '%s'"), *StructName, *FieldName));
				return nullptr;
			}
			QelPropertyText::SkipWhitespace(Cursor);
			return Field->ImportText_Direct(Cursor, Field->ContainerPtrToValuePtr<void>(Value), OwnerObject, PortFlags | PPF_Delimited, ErrorText);
		});
}
