/*
 * Converts property values to text and back for numbers, bools, strings, names, texts and enums,
 * and holds the entry points shared by other property types. An importer takes a position in the
 * text and returns the position after what it read, or null on failure, so a container can carry
 * on from there. ImportText_Direct and ExportText_Direct wrap the per-type functions, and
 * TryImportText adds a scratch copy and insists that the whole text is used. PPF_Delimited marks a
 * value that sits among others: strings are then quoted on export and read up to a delimiter on
 * import.
 */
#include "PropertyText.h"
#include "UObjectInternals.h"

#include <charconv>
#include <limits>
#include <new>
#include <string>
#include <system_error>

namespace QelPropertyText
{
	// The terminator counts as an end, so ReadToken cannot run past the text. An opening
	// parenthesis does not count and becomes part of a token.
	bool IsValueEnd(TCHAR C)
	{
		return C == 0 || FChar::IsWhitespace(C) || C == TEXT(',') || C == TEXT(')');
	}

	void SkipWhitespace(const TCHAR*& Buffer)
	{
		while (*Buffer && FChar::IsWhitespace(*Buffer))
		{
			++Buffer;
		}
	}

	// Buffer is passed by value, so the caller's position does not move.
	bool IsOnlyWhitespace(const TCHAR* Buffer)
	{
		SkipWhitespace(Buffer);
		return *Buffer == 0;
	}

	// Given "12,7)" this returns "12" and leaves Buffer at the comma. At a delimiter it returns an
	// empty string without moving, and the caller must decide whether that is an error.
	FString ReadToken(const TCHAR*& Buffer)
	{
		const TCHAR* Start = Buffer;
		while (!IsValueEnd(*Buffer))
		{
			++Buffer;
		}
		return FString(Start, static_cast<int32>(Buffer - Start));
	}

	// Buffer must stand on the opening quote. On success it moves past the closing quote; if that
	// quote is missing, neither Buffer nor Out changes.
	bool ReadQuotedString(const TCHAR*& Buffer, FString& Out)
	{
		check(*Buffer == TEXT('"'));
		const TCHAR* Cursor = Buffer + 1;
		FString Result;
		while (*Cursor && *Cursor != TEXT('"'))
		{
			// Testing Cursor[1] keeps a backslash at the very end of the text from carrying the
			// cursor past the terminator. The loop then ends there and the missing quote fails the
			// read.
			if (*Cursor == TEXT('\\') && Cursor[1])
			{
				++Cursor;
				switch (*Cursor)
				{
				case TEXT('n'): Result.AppendChar(TEXT('\n')); break;
				case TEXT('r'): Result.AppendChar(TEXT('\r')); break;
				case TEXT('t'): Result.AppendChar(TEXT('\t')); break;
				// Handles the escaped quote and the escaped backslash. An unknown escape loses its
				// backslash, so "\q" reads as "q".
				default: Result.AppendChar(*Cursor); break;
				}
			}
			else
			{
				Result.AppendChar(*Cursor);
			}
			++Cursor;
		}
		if (*Cursor != TEXT('"'))
		{
			return false;
		}
		Buffer = Cursor + 1;
		Out = std::move(Result);
		return true;
	}

	// An unquoted value may be empty and still succeeds; failure here means an unclosed quote.
	bool ReadDelimitedValue(const TCHAR*& Buffer, FString& Out)
	{
		if (*Buffer == TEXT('"'))
		{
			return ReadQuotedString(Buffer, Out);
		}
		Out = ReadToken(Buffer);
		return true;
	}

	// The counterpart of ReadQuotedString: the characters escaped here are those it turns back, so
	// a quoted string survives the round trip. For example, a"b becomes "a\"b" with its outer
	// quotes.
	FString QuoteString(const FString& Text)
	{
		FString Result(TEXT("\""));
		for (TCHAR C : Text)
		{
			switch (C)
			{
			case TEXT('"'): Result += TEXT("\\\""); break;
			case TEXT('\\'): Result += TEXT("\\\\"); break;
			case TEXT('\n'): Result += TEXT("\\n"); break;
			case TEXT('\r'): Result += TEXT("\\r"); break;
			case TEXT('\t'): Result += TEXT("\\t"); break;
			default: Result.AppendChar(C); break;
			}
		}
		Result.AppendChar(TEXT('"'));
		return Result;
	}

	void ReportError(FOutputDevice* ErrorText, const FString& Message)
	{
		if (ErrorText)
		{
			ErrorText->Log(ELogVerbosity::Warning, Message);
		}
	}

	// Names just the first token in the message, so a bad value at the start of a long list does
	// not put the rest of the list in the log.
	void ReportInvalidValue(FOutputDevice* ErrorText, const TCHAR* Buffer, const FString& TypeName)
	{
		if (ErrorText)
		{
			const TCHAR* Cursor = Buffer;
			SkipWhitespace(Cursor);
			ErrorText->Log(ELogVerbosity::Warning, FString::Printf(TEXT("'%s' is not a valid %s"), *ReadToken(Cursor), *TypeName));
		}
	}

	// Whitespace is skipped before the test, so Buffer may have moved even when the result is
	// false.
	bool Expect(const TCHAR*& Buffer, TCHAR Character)
	{
		SkipWhitespace(Buffer);
		if (*Buffer != Character)
		{
			return false;
		}
		++Buffer;
		return true;
	}

	// Without PPF_Delimited the entire remaining text is the value, with leading spaces and quotes
	// kept as they are. With it, one quoted string or bare token is read. Null means an unclosed
	// quote.
	const TCHAR* ReadTextValue(const TCHAR* Buffer, int32 PortFlags, FString& Out, FOutputDevice* ErrorText)
	{
		if (!(PortFlags & PPF_Delimited))
		{
			Out = Buffer;
			// Out holds the text up to its terminator, so this points at the terminator and a
			// following IsOnlyWhitespace test passes.
			return Buffer + Out.Len();
		}
		const TCHAR* Cursor = Buffer;
		SkipWhitespace(Cursor);
		if (!ReadDelimitedValue(Cursor, Out))
		{
			ReportError(ErrorText, TEXT("The quoted text is not closed"));
			return nullptr;
		}
		return Cursor;
	}

	// A type that matches none of these gets the general word, so a message can still be built for
	// it.
	FString NumericTypeName(const std::type_info& Type)
	{
		if (Type == typeid(int8)) { return TEXT("int8"); }
		if (Type == typeid(int16)) { return TEXT("int16"); }
		if (Type == typeid(int32)) { return TEXT("int32"); }
		if (Type == typeid(int64)) { return TEXT("int64"); }
		if (Type == typeid(uint8)) { return TEXT("uint8"); }
		if (Type == typeid(uint16)) { return TEXT("uint16"); }
		if (Type == typeid(uint32)) { return TEXT("uint32"); }
		if (Type == typeid(uint64)) { return TEXT("uint64"); }
		if (Type == typeid(float)) { return TEXT("float"); }
		if (Type == typeid(double)) { return TEXT("double"); }
		return TEXT("number");
	}

	// Reads one token as a number and returns the position after it. OutValue is written only on
	// success. Values out of range for T are refused, not clamped or wrapped.
	template <typename T>
	const TCHAR* ImportNumber(const TCHAR* Buffer, T& OutValue)
	{
		SkipWhitespace(Buffer);
		const FString Token = ReadToken(Buffer);
		std::string Ascii;
		for (TCHAR C : Token)
		{
			// Without this test the narrowing cast could turn another character into a digit:
			// 0x131 would be cut to 0x31, which is '1'.
			if (C > 0x7f)
			{
				return nullptr;
			}
			Ascii.push_back(static_cast<char>(C));
		}
		const char* First = Ascii.c_str();
		const char* Last = First + Ascii.size();
		if constexpr (std::is_integral_v<T>)
		{
			bool bNegative = false;
			if (First != Last && (*First == '+' || *First == '-'))
			{
				bNegative = *First == '-';
				++First;
			}
			if (First == Last)
			{
				return nullptr;
			}
			uint64 Magnitude = 0;
			for (const char* Cursor = First; Cursor != Last; ++Cursor)
			{
				if (*Cursor < '0' || *Cursor > '9')
				{
					return nullptr;
				}
				const uint64 Digit = static_cast<uint64>(*Cursor - '0');
				// Tests for overflow before multiplying. With 1844674407370955161 read so far, a
				// next digit of 5 gives the largest uint64 and passes, while for 6 the bound drops
				// to 1844674407370955160 and the number is refused.
				if (Magnitude > (std::numeric_limits<uint64>::max() - Digit) / 10)
				{
					return nullptr;
				}
				Magnitude = Magnitude * 10 + Digit;
			}
			if constexpr (std::is_signed_v<T>)
			{
				// The negative range reaches one further than the positive one. For int8 the limit
				// is 127 without a minus sign and 128 with it, so "-128" is read and "128" is
				// refused.
				const uint64 Limit = static_cast<uint64>(std::numeric_limits<T>::max()) + (bNegative ? 1u : 0u);
				if (Magnitude > Limit)
				{
					return nullptr;
				}
				// -(Magnitude - 1) - 1 reaches the smallest value without overflowing.
				OutValue = (bNegative && Magnitude > 0) ? static_cast<T>(-static_cast<int64>(Magnitude - 1) - 1) : static_cast<T>(Magnitude);
			}
			else
			{
				// A minus sign is refused for unsigned types whatever follows it, so "-0" fails
				// here although a signed type reads it as 0.
				if (bNegative || Magnitude > static_cast<uint64>(std::numeric_limits<T>::max()))
				{
					return nullptr;
				}
				OutValue = static_cast<T>(Magnitude);
			}
		}
		else
		{
			// std::from_chars does not accept a leading plus sign, so one is stepped over first.
			if (First != Last && *First == '+')
			{
				++First;
			}
			if (First == Last || *First == '+')
			{
				return nullptr;
			}
			T Parsed{};
			const std::from_chars_result Result = std::from_chars(First, Last, Parsed);
			// from_chars stops quietly at the first character it cannot use. Comparing ptr with
			// Last refuses "1.5x" instead of reading it as 1.5.
			if (Result.ec != std::errc() || Result.ptr != Last)
			{
				return nullptr;
			}
			OutValue = Parsed;
		}
		return Buffer;
	}

	// std::to_chars ignores the locale and, for floating-point types, writes the shortest text
	// that reads back to the same value. The buffer has room for every type instantiated below.
	template <typename T>
	FString ExportNumber(T Value)
	{
		char Text[64];
		const std::to_chars_result Result = std::to_chars(Text, Text + sizeof(Text), Value);
		check(Result.ec == std::errc());
		// to_chars writes no terminator, so the std::string built from the exact range supplies
		// one.
		FString Out(std::string(Text, Result.ptr).c_str());
		if constexpr (std::is_floating_point_v<T>)
		{
			// A whole floating-point value comes out as bare digits, and ".0" marks it as
			// fractional: 2 becomes "2.0". Text with any other character, such as "1e+30" or
			// "inf", is left alone.
			bool bPlain = true;
			for (TCHAR C : Out)
			{
				bPlain &= (C == TEXT('-') || FChar::IsDigit(C));
			}
			if (bPlain)
			{
				Out += TEXT(".0");
			}
		}
		return Out;
	}

// The templates are defined in this source file, so other translation units can link only to the
// types instantiated here. A new numeric type needs its own line.
#define QEL_INSTANTIATE_NUMBER(Type) \
	template COREUOBJECT_API const TCHAR* ImportNumber<Type>(const TCHAR*, Type&); \
	template COREUOBJECT_API FString ExportNumber<Type>(Type);
	QEL_INSTANTIATE_NUMBER(int8)
	QEL_INSTANTIATE_NUMBER(int16)
	QEL_INSTANTIATE_NUMBER(int32)
	QEL_INSTANTIATE_NUMBER(int64)
	QEL_INSTANTIATE_NUMBER(uint8)
	QEL_INSTANTIATE_NUMBER(uint16)
	QEL_INSTANTIATE_NUMBER(uint32)
	QEL_INSTANTIATE_NUMBER(uint64)
	QEL_INSTANTIATE_NUMBER(float)
	QEL_INSTANTIATE_NUMBER(double)
#undef QEL_INSTANTIATE_NUMBER
}

// The path joins the owning struct and this field's name, leaving out any container property in
// between. A field without an owning struct gets "None:" before its name.
FString FField::GetPathName() const
{
	const UStruct* Owner = GetOwnerStruct();
	return (Owner ? Owner->GetPathName() : FString(TEXT("None"))) + TEXT(":") + GetName();
}

// Container and enum properties set themselves as the owner field of their inner properties, with
// no struct. The walk climbs those links until it reaches a field that a struct owns directly.
UStruct* FField::GetOwnerStruct() const
{
	for (const FField* Field = this; Field; Field = Field->OwnerField)
	{
		if (Field->OwnerStruct)
		{
			return Field->OwnerStruct;
		}
	}
	return nullptr;
}

// Also null when the owner is a plain struct and not a class.
UClass* FField::GetOwnerClass() const
{
	UStruct* Owner = GetOwnerStruct();
	return Owner ? Cast<UClass>(static_cast<UObject*>(Owner)) : nullptr;
}

// False means that the value equals Delta and nothing was appended. With a null Delta there is
// nothing to compare with, so the value is written.
bool FProperty::ExportText_Direct(FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if (Delta && Identical(Data, Delta, static_cast<uint32>(PortFlags)))
	{
		return false;
	}
	ExportTextItem_Direct(ValueStr, Data, Delta, Parent, PortFlags, ExportRootScope);
	return true;
}

bool FProperty::ExportText_InContainer(int32 Index, FString& ValueStr, const void* Data, const void* Delta, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Delta is tested before the offset is added. Otherwise a null container could become a
	// non-null address, which ExportText_Direct would then read as a real default.
	return ExportText_Direct(ValueStr, ContainerPtrToValuePtr<void>(Data, Index), Delta ? ContainerPtrToValuePtr<void>(Delta, Index) : nullptr, Parent, PortFlags, ExportRootScope);
}

// A null argument fails without a message, so a caller that needs a reason must supply its own, as
// TryImportText does.
const TCHAR* FProperty::ImportText_Direct(const TCHAR* Buffer, void* PropertyPtr, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	if (!Buffer || !PropertyPtr)
	{
		return nullptr;
	}
	return ImportText_Internal(Buffer, PropertyPtr, OwnerObject, PortFlags, ErrorText);
}

// Succeeds only if the text is one complete value, with nothing but whitespace after it.
bool FProperty::TryImportText(const FString& Text, void* PropertyPtr, UObject* OwnerObject, FString* OutError) const
{
	// Import into a copy, so that a failure leaves the value as it was.
	const std::size_t Alignment = static_cast<std::size_t>(GetMinAlignment() > 16 ? GetMinAlignment() : 16);
	// Asks for at least one byte. The aligned form of operator new must be paired with an operator
	// delete given the same alignment.
	void* Temp = ::operator new(static_cast<std::size_t>(GetElementSize() > 0 ? GetElementSize() : 1), std::align_val_t{Alignment});
	InitializeValue(Temp);
	// The copy starts from the current value, so any part that the importer does not write is
	// unchanged when the copy is stored back.
	CopySingleValue(Temp, PropertyPtr);

	FStringOutputDevice Errors;
	const TCHAR* End = ImportText_Direct(*Text, Temp, OwnerObject, PPF_None, &Errors);
	bool bSucceeded = End != nullptr;
	// For an integer property "5 x" imports as 5 and stops at the space; the leftover "x" makes
	// the whole call fail.
	if (bSucceeded && !QelPropertyText::IsOnlyWhitespace(End))
	{
		bSucceeded = false;
		QelPropertyText::SkipWhitespace(End);
		Errors.Log(FString::Printf(TEXT("Unexpected text after the value: '%s'"), End));
	}
	if (bSucceeded)
	{
		CopySingleValue(PropertyPtr, Temp);
	}
	else if (OutError)
	{
		*OutError = Errors.IsEmpty() ? FString::Printf(TEXT("'%s' is not a valid %s"), *Text, *GetCPPType()) : static_cast<const FString&>(Errors);
	}
	// Needed on success and failure alike: the scratch value may own memory, such as a string's
	// characters, which freeing the raw block would not release.
	DestroyValue(Temp);
	::operator delete(Temp, std::align_val_t{Alignment});
	return bSucceeded;
}

// As strict as TryImportText: "12abc" returns false and leaves the number at Data unchanged.
bool FNumericProperty::SetNumericPropertyValueFromString(void* Data, const TCHAR* Value) const
{
	return TryImportText(FString(Value), Data);
}

FString FNumericProperty::GetNumericPropertyValueToString(const void* Data) const
{
	FString Result;
	ExportTextItem_Direct(Result, Data, nullptr, nullptr, PPF_None);
	return Result;
}

FString FByteProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	if (!Enum)
	{
		return TEXT("uint8");
	}
	return QelReflection::TemplateCPPType(TEXT("TEnumAsByte"), Enum->CppType, ExtendedTypeText);
}

// A value without an enum entry is written as a number, so no value is lost from the text.
void FByteProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const uint8 Value = GetPropertyValue(PropertyValue);
	if (Enum && Enum->IsValidEnumValue(Value))
	{
		ValueStr += Enum->GetNameStringByValue(Value);
		return;
	}
	ValueStr += QelPropertyText::ExportNumber(Value);
}

// With an enum, a name is tried first and a number second, and the number must belong to an entry.
// Without one, any number from 0 to 255 is accepted.
const TCHAR* FByteProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	if (Enum)
	{
		const TCHAR* Cursor = Buffer;
		QelPropertyText::SkipWhitespace(Cursor);
		const FString Token = QelPropertyText::ReadToken(Cursor);
		const int32 Index = Enum->GetIndexByNameString(Token);
		if (Index != INDEX_NONE)
		{
			SetPropertyValue(Data, static_cast<uint8>(Enum->GetValueByIndex(Index)));
			return Cursor;
		}
	}
	uint8 Value = 0;
	// Starts again from Buffer, because the attempt to read a name moved only its own cursor.
	const TCHAR* End = QelPropertyText::ImportNumber(Buffer, Value);
	if (!End || (Enum && !Enum->IsValidEnumValue(Value)))
	{
		QelPropertyText::ReportInvalidValue(ErrorText, Buffer, GetCPPType());
		return nullptr;
	}
	SetPropertyValue(Data, Value);
	return End;
}

void FBoolProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += GetPropertyValue(PropertyValue) ? TEXT("True") : TEXT("False");
}

// The whole token must match a word, ignoring case: "TRUE" and "On" are accepted, while "2" and
// "truex" are not.
const TCHAR* FBoolProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = Buffer;
	QelPropertyText::SkipWhitespace(Cursor);
	const FString Token = QelPropertyText::ReadToken(Cursor);
	static const TCHAR* const TrueWords[] = { TEXT("true"), TEXT("yes"), TEXT("on"), TEXT("1") };
	static const TCHAR* const FalseWords[] = { TEXT("false"), TEXT("no"), TEXT("off"), TEXT("0") };
	for (const TCHAR* Word : TrueWords)
	{
		if (Token.Equals(Word, ESearchCase::IgnoreCase))
		{
			SetPropertyValue(Data, true);
			return Cursor;
		}
	}
	for (const TCHAR* Word : FalseWords)
	{
		if (Token.Equals(Word, ESearchCase::IgnoreCase))
		{
			SetPropertyValue(Data, false);
			return Cursor;
		}
	}
	QelPropertyText::ReportError(ErrorText, FString::Printf(TEXT("'%s' is not a valid bool"), *Token));
	return nullptr;
}

// Strings that differ only in case count as different, so ExportText_Direct still writes such a
// change.
bool FStrProperty::Identical(const void* A, const void* B, uint32 PortFlags) const
{
	return GetPropertyValue(A).Equals(GetPropertyValue(B), ESearchCase::CaseSensitive);
}

void FStrProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Quotes are added only among other values, where a comma or parenthesis inside the string
	// would otherwise end it early on import. Alone, the string is written raw, as ReadTextValue
	// expects.
	ValueStr += (PortFlags & PPF_Delimited) ? QelPropertyText::QuoteString(GetPropertyValue(PropertyValue)) : GetPropertyValue(PropertyValue);
}

const TCHAR* FStrProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	FString Value;
	const TCHAR* Cursor = QelPropertyText::ReadTextValue(Buffer, PortFlags, Value, ErrorText);
	if (Cursor)
	{
		// Reached only after a complete read, so an unclosed quote leaves the property unchanged.
		SetPropertyValue(Data, Value);
	}
	return Cursor;
}

void FNameProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FString Text = GetPropertyValue(PropertyValue).ToString();
	ValueStr += (PortFlags & PPF_Delimited) ? QelPropertyText::QuoteString(Text) : Text;
}

const TCHAR* FNameProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	FString Value;
	const TCHAR* Cursor = QelPropertyText::ReadTextValue(Buffer, PortFlags, Value, ErrorText);
	if (!Cursor)
	{
		return nullptr;
	}
	// The engine's names are limited; outside text (a typed argument) must not assert.
	if (Value.Len() > FName::MaxLength)
	{
		QelPropertyText::ReportError(ErrorText, FString::Printf(TEXT("A name has at most %d characters"), FName::MaxLength));
		return nullptr;
	}
	SetPropertyValue(Data, FName(Value));
	return Cursor;
}

// Only the string from ToString is written, and the import builds a new text from that string
// alone.
void FTextProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	const FString& Text = GetPropertyValue(PropertyValue).ToString();
	ValueStr += (PortFlags & PPF_Delimited) ? QelPropertyText::QuoteString(Text) : Text;
}

const TCHAR* FTextProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	FString Value;
	const TCHAR* Cursor = QelPropertyText::ReadTextValue(Buffer, PortFlags, Value, ErrorText);
	if (Cursor)
	{
		SetPropertyValue(Data, FText::FromString(Value));
	}
	return Cursor;
}

// Takes ownership of the numeric property that reads and writes the stored integer. It is used
// without null tests elsewhere, so it must exist from the start.
FEnumProperty::FEnumProperty(FName InName, EPropertyFlags InFlags, int32 InSize, int32 InAlignment, UEnum* InEnum, TUniquePtr<FNumericProperty> InUnderlying)
	: FProperty(InName, InFlags, InSize, InAlignment), Enum(InEnum), UnderlyingProp(std::move(InUnderlying))
{
	check(UnderlyingProp);
	UnderlyingProp->SetOwner(nullptr, this);
}

FString FEnumProperty::GetCPPType(FString* ExtendedTypeText, uint32 CPPExportFlags) const
{
	return Enum ? Enum->CppType : FString(TEXT("uint8"));
}

void FEnumProperty::ExportTextItem_Direct(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	// Widens the stored integer to int64, so the lookup works the same for every size of
	// underlying type.
	const int64 Value = UnderlyingProp->GetSignedIntPropertyValue(PropertyValue);
	if (Enum && Enum->IsValidEnumValue(Value))
	{
		ValueStr += Enum->GetNameStringByValue(Value);
		return;
	}
	ValueStr += QelPropertyText::ExportNumber(Value);
}

// Reads a quoted or bare token and tries it as a name, then as a number that has an enum entry.
// Without an Enum no text is accepted.
const TCHAR* FEnumProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, UObject* OwnerObject, int32 PortFlags, FOutputDevice* ErrorText) const
{
	const TCHAR* Cursor = Buffer;
	QelPropertyText::SkipWhitespace(Cursor);
	FString Token;
	if (!QelPropertyText::ReadDelimitedValue(Cursor, Token))
	{
		QelPropertyText::ReportError(ErrorText, TEXT("The quoted text is not closed"));
		return nullptr;
	}
	int32 Index = Enum ? Enum->GetIndexByNameString(Token) : INDEX_NONE;
	if (Index == INDEX_NONE && Enum)
	{
		int64 Value = 0;
		// Parses the extracted token and not Buffer, so a number in quotes works too, even with
		// spaces inside them.
		const TCHAR* NumberEnd = QelPropertyText::ImportNumber(*Token, Value);
		if (NumberEnd && QelPropertyText::IsOnlyWhitespace(NumberEnd))
		{
			Index = Enum->GetIndexByValue(Value);
		}
	}
	if (Index == INDEX_NONE)
	{
		QelPropertyText::ReportError(ErrorText, FString::Printf(TEXT("'%s' is not a valid %s"), *Token, *GetCPPType()));
		return nullptr;
	}
	// Enum cannot be null here: without one Index stays INDEX_NONE and the function has already
	// returned.
	UnderlyingProp->SetIntPropertyValue(Data, Enum->GetValueByIndex(Index));
	return Cursor;
}
