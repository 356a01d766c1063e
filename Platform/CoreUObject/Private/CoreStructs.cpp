/*
 * Builds the reflected descriptions of FGuid and FLinearColor and gives FGuid its own text form.
 * The two deferred registrations hold lambdas that call the Get functions, and each Get builds its
 * struct on the first call and returns the same pointer afterwards. Code that knows a GUID only as
 * a void pointer constructs, copies, compares and converts it through the ops object handed over
 * when its struct is allocated.
 */
#include "UObject/ReflectionRegistration.h"

#include "Misc/Guid.h"
#include "Misc/OutputDevice.h"

namespace
{
	class FGuidStructOps final : public ICppStructOps
	{
	public:
		FGuidStructOps() : ICppStructOps(static_cast<int32>(sizeof(FGuid)), static_cast<int32>(alignof(FGuid))) {}

		void Construct(void* Dest) const override { new (Dest) FGuid(); }
		void Destruct(void* Dest) const override { static_cast<FGuid*>(Dest)->~FGuid(); }
		void Copy(void* Dest, const void* Src) const override { *static_cast<FGuid*>(Dest) = *static_cast<const FGuid*>(Src); }
		// The return value says that a comparison was made, while its answer goes to bOutResult:
		// two different GUIDs return true with bOutResult false.
		bool Identical(const void* A, const void* B, bool& bOutResult) const override
		{
			bOutResult = *static_cast<const FGuid*>(A) == *static_cast<const FGuid*>(B);
			return true;
		}
		bool HasImportTextItem() const override { return true; }
		// Reads a GUID with or without surrounding quotes. Buffer and Data are written only after
		// the whole value has parsed, so a failed call leaves both as they were. ErrorText may be
		// null.
		bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) const override
		{
			const TCHAR* Cursor = Buffer;
			const bool bQuoted = *Cursor == TEXT('"');
			if (bQuoted)
			{
				++Cursor;
			}
			FString Text;
			// Stops at the first character that cannot belong to a GUID, so a comma or closing
			// parenthesis after an unquoted one stays in the buffer for the caller.
			while (*Cursor && (FChar::IsHexDigit(*Cursor) || *Cursor == TEXT('-') || *Cursor == TEXT('{') || *Cursor == TEXT('}')))
			{
				Text.AppendChar(*Cursor++);
			}
			if (bQuoted)
			{
				if (*Cursor != TEXT('"'))
				{
					if (ErrorText)
					{
						ErrorText->Log(TEXT("A GUID is missing its closing quote"));
					}
					return false;
				}
				++Cursor;
			}
			FGuid Parsed;
			if (!FGuid::Parse(Text, Parsed))
			{
				if (ErrorText)
				{
					ErrorText->Log(FString::Printf(TEXT("'%s' is not a GUID"), *Text));
				}
				return false;
			}
			*static_cast<FGuid*>(Data) = Parsed;
			Buffer = Cursor;
			return true;
		}
		bool HasExportTextItem() const override { return true; }
		bool ExportTextItem(FString& ValueStr, const void* Data, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const override
		{
			ValueStr += static_cast<const FGuid*>(Data)->ToString(EGuidFormats::Digits);
			return true;
		}
		const std::type_info& GetCppTypeInfo() const override { return typeid(FGuid); }
	};

	const QelReflection::FDeferredTypeRegistration GQelRegisterGuid([] { TBaseStructure<FGuid>::Get(); });
	const QelReflection::FDeferredTypeRegistration GQelRegisterLinearColor([] { TBaseStructure<FLinearColor>::Get(); });
}

UScriptStruct* TBaseStructure<FGuid>::Get()
{
	// The function-local static runs the lambda once, even if several threads make the first call
	// together.
	static UScriptStruct* Struct = []
	{
		UScriptStruct* Made = QelReflection::AllocateNativeStruct(TEXT("FGuid"), TEXT("CoreUObject"), MakeUnique<FGuidStructOps>());
		QelReflection::TStructBuilder<FGuid> Builder(Made);
		Builder.Property(TEXT("A"), &FGuid::A);
		Builder.Property(TEXT("B"), &FGuid::B);
		Builder.Property(TEXT("C"), &FGuid::C);
		Builder.Property(TEXT("D"), &FGuid::D);
		// Comes after the last Builder.Property call, so the struct is finished with its full list
		// of members.
		QelReflection::FinishNativeStruct(Made);
		return Made;
	}();
	return Struct;
}

UScriptStruct* TBaseStructure<FLinearColor>::Get()
{
	static UScriptStruct* Struct = []
	{
		UScriptStruct* Made = QelReflection::AllocateNativeStruct(TEXT("FLinearColor"), TEXT("CoreUObject"), MakeUnique<QelReflection::TCppStructOps<FLinearColor>>());
		QelReflection::TStructBuilder<FLinearColor> Builder(Made);
		Builder.Property(TEXT("R"), &FLinearColor::R);
		Builder.Property(TEXT("G"), &FLinearColor::G);
		Builder.Property(TEXT("B"), &FLinearColor::B);
		Builder.Property(TEXT("A"), &FLinearColor::A);
		QelReflection::FinishNativeStruct(Made);
		return Made;
	}();
	return Struct;
}
