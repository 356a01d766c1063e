/*
 * Files script class descriptions by prefixed name, and translates script types and default values
 * into the text Unreal's property import reads. FromProperty sorts a property into a kind, and
 * DefaultValue_AngelscriptToUnreal picks the reader for that kind. The number readers must consume
 * the whole text, so a valid beginning is not enough. On failure the caller's output is left
 * untouched.
 */
#include "AngelscriptManager.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

UObject* FAngelscriptManager::CurrentWorldContext = nullptr;

namespace
{
	// Strips the outer quotes and resolves escapes: a backslash followed by n, t or r becomes the
	// control character, and before any other character it is dropped, which is how an escaped
	// quote or backslash comes through.
	bool ReadScriptString(const FString& Text, FString& Out)
	{
		if (Text.Len() < 2 || Text[0] != TEXT('"') || Text[Text.Len() - 1] != TEXT('"'))
		{
			return false;
		}
		FString Result;
		for (int32 Index = 1; Index < Text.Len() - 1; ++Index)
		{
			TCHAR C = Text[Index];
			if (C == TEXT('\\') && Index + 1 < Text.Len() - 1)
			{
				C = Text[++Index];
				switch (C)
				{
				case TEXT('n'): C = TEXT('\n'); break;
				case TEXT('t'): C = TEXT('\t'); break;
				case TEXT('r'): C = TEXT('\r'); break;
				default: break;
				}
			}
			else if (C == TEXT('"'))
			{
				return false; // an unescaped quote inside the literal
			}
			Result.AppendChar(C);
		}
		Out = std::move(Result);
		return true;
	}

	// from_chars reads plain char, and narrowing a wider character could turn it into a different,
	// valid one.
	bool ToAscii(const FString& Text, std::string& Out)
	{
		for (TCHAR C : Text)
		{
			if (C > 0x7f)
			{
				return false;
			}
			Out.push_back(static_cast<char>(C));
		}
		return true;
	}

	bool ReadScriptInteger(const FString& Text, FString& Out)
	{
		std::string Ascii;
		if (!ToAscii(Text, Ascii) || Ascii.empty())
		{
			return false;
		}
		// The sign is taken off by hand because from_chars accepts none for an unsigned type; a
		// second sign is therefore refused.
		size_t Start = (Ascii[0] == '+' || Ascii[0] == '-') ? 1 : 0;
		const bool bNegative = Ascii[0] == '-';
		uint64 Magnitude = 0;
		const char* First = Ascii.data() + Start;
		const char* Last = Ascii.data() + Ascii.size();
		const std::from_chars_result Result = std::from_chars(First, Last, Magnitude);
		if (First == Last || Result.ec != std::errc() || Result.ptr != Last)
		{
			return false;
		}
		// A negative number may reach 2^63 in magnitude, the lowest int64; a positive one may use
		// the full uint64 range.
		if (bNegative && Magnitude > static_cast<uint64>(std::numeric_limits<int64>::max()) + 1u)
		{
			return false;
		}
		// Writes the number in normal form: +007 becomes 7, and -0 becomes 0.
		Out = (bNegative && Magnitude != 0 ? FString(TEXT("-")) : FString()) + LexToString(Magnitude);
		return true;
	}

	bool ReadScriptFloat(const FString& Text, FString& Out)
	{
		FString Number = Text;
		// Script float literals may end in f, which from_chars would leave unread: 1.5f is read as
		// 1.5.
		if (Number.EndsWith(TEXT("f"), ESearchCase::IgnoreCase))
		{
			Number.LeftChopInline(1);
		}
		// from_chars refuses a leading plus. Only one is removed, so the check below still rejects
		// ++1.
		if (Number.StartsWith(TEXT("+")))
		{
			Number.RightChopInline(1);
		}
		std::string Ascii;
		if (!ToAscii(Number, Ascii) || Ascii.empty() || Ascii[0] == '+')
		{
			return false;
		}
		double Value = 0.0;
		const std::from_chars_result Result = std::from_chars(Ascii.data(), Ascii.data() + Ascii.size(), Value);
		if (Result.ec != std::errc() || Result.ptr != Ascii.data() + Ascii.size())
		{
			return false;
		}
		Out = FString::SanitizeFloat(Value);
		return true;
	}
}

FAngelscriptTypeUsage FAngelscriptTypeUsage::FromProperty(const FProperty* Property)
{
	FAngelscriptTypeUsage Usage;
	if (!Property)
	{
		return Usage;
	}
	Usage.CppType = Property->GetCPPType();
	if (CastField<FBoolProperty>(Property)) { Usage.Kind = EKind::Bool; }
	else if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
	{
		Usage.Kind = EKind::Enum;
		Usage.Enum = EnumProperty->GetEnum();
	}
	else if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
	{
		// A numeric property can carry an enum, as a byte enum does; it must count as an enum so
		// that its default is read by entry name.
		if (Numeric->GetIntPropertyEnum())
		{
			Usage.Kind = EKind::Enum;
			Usage.Enum = Numeric->GetIntPropertyEnum();
		}
		else
		{
			Usage.Kind = Numeric->IsInteger() ? EKind::Integer : EKind::Float;
		}
	}
	else if (CastField<FStrProperty>(Property)) { Usage.Kind = EKind::String; }
	else if (CastField<FNameProperty>(Property)) { Usage.Kind = EKind::Name; }
	else if (CastField<FTextProperty>(Property)) { Usage.Kind = EKind::Text; }
	else if (CastField<FObjectPropertyBase>(Property)) { Usage.Kind = EKind::Object; }
	else { Usage.Kind = EKind::Other; }
	return Usage;
}

bool FAngelscriptTypeUsage::DefaultValue_AngelscriptToUnreal(const FString& AngelscriptDefault, FString& OutUnrealDefault) const
{
	const FString Text = AngelscriptDefault.TrimStartAndEnd();
	FString Converted;
	switch (Kind)
	{
	case EKind::Bool:
		if (Text.Equals(TEXT("true"), ESearchCase::CaseSensitive) || Text.Equals(TEXT("false"), ESearchCase::CaseSensitive))
		{
			Converted = Text;
			break;
		}
		return false;
	case EKind::Integer:
		if (!ReadScriptInteger(Text, Converted))
		{
			return false;
		}
		break;
	case EKind::Float:
		if (!ReadScriptFloat(Text, Converted))
		{
			return false;
		}
		break;
	case EKind::String:
	case EKind::Text:
		if (!ReadScriptString(Text, Converted))
		{
			return false;
		}
		break;
	case EKind::Name:
		// Takes both n"Foo" and "Foo"; dropping the n leaves an ordinary string literal.
		if (!ReadScriptString(Text.StartsWith(TEXT("n\""), ESearchCase::CaseSensitive) ? Text.RightChop(1) : Text, Converted))
		{
			return false;
		}
		break;
	case EKind::Enum:
	{
		// Keeps what follows the last separator, so EQelBotTemper::Wary and plain Wary both look
		// up Wary.
		int32 Separator = Text.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		const FString Entry = Separator == INDEX_NONE ? Text : Text.RightChop(Separator + 2);
		// A missing enum gives INDEX_NONE too, so Enum is not null once the check below has
		// passed.
		const int32 Index = Enum ? Enum->GetIndexByNameString(Entry, EGetByNameFlags::CaseSensitive) : INDEX_NONE;
		if (Index == INDEX_NONE)
		{
			return false;
		}
		Converted = Enum->GetNameStringByIndex(Index);
		break;
	}
	case EKind::Object:
		if (!Text.Equals(TEXT("nullptr"), ESearchCase::CaseSensitive))
		{
			return false;
		}
		// Unreal's text for a null object reference; no other object default can be converted.
		Converted = TEXT("None");
		break;
	default:
		return false;
	}
	OutUnrealDefault = std::move(Converted);
	return true;
}

FAngelscriptManager& FAngelscriptManager::Get()
{
	static FAngelscriptManager Manager;
	return Manager;
}

TSharedPtr<FAngelscriptClassDesc> FAngelscriptManager::GetClass(const FString& ClassName) const
{
	// Null when no class is filed under the name.
	return Classes.FindRef(ClassName);
}

// A null description removes the entry; otherwise an existing one is replaced, as happens when a
// class is rebuilt.
void FAngelscriptManager::SetClassDesc(const FString& ClassName, TSharedPtr<FAngelscriptClassDesc> Desc)
{
	if (Desc)
	{
		Classes.Add(ClassName, Desc);
	}
	else
	{
		Classes.Remove(ClassName);
	}
}
