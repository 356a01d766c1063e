// FString: the engine's text, a sequence of UTF-16 code units (TCHAR).
// As in the engine, == and GetTypeHash ignore case, while Equals and Compare default to exact case;
// searches (Find, Contains, StartsWith, EndsWith, Replace, Split) default to ignoring case.
// Case folding and white space come from FChar's fixed tables, never the process locale.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Misc/Char.h"
#include "Templates/TypeHash.h"

#include <string>
#include <string_view>
#include <type_traits>

// Stores text in a std::u16string and offers editing, searching, slicing, conversion and
// formatting over it. Printf packs its arguments into QelFormat::FArg records, choosing each kind
// from the argument's static type, and passes the array with its count to the non-template Format.
// Overloads that search or compare against a const TCHAR* wrap it in a temporary FString and use
// the FString form. Lengths and positions are int32 while the storage counts in size_t, hence the
// casts.
class FString;

namespace QelFormat
{
	// One Printf argument with its type erased. Kind tells which value field is filled; the others
	// keep their defaults. The pointer fields borrow, so what they point to must live until Format
	// returns.
	struct FArg
	{
		enum class EKind : uint8 { Signed, Unsigned, Double, WideText, NarrowText, Pointer };
		EKind Kind = EKind::Signed;
		int64 Signed = 0;
		uint64 Unsigned = 0;
		double Double = 0.0;
		const TCHAR* Wide = nullptr;
		const char* Narrow = nullptr;
		const void* Pointer = nullptr;
	};

	// Picks the kind at compile time from the decayed type, so a character array counts as text
	// just like a pointer. The two text tests must come before the general pointer test, which
	// would otherwise take a string as a bare address.
	template <typename T>
	FArg MakeArg(const T& Value)
	{
		using Decayed = std::decay_t<T>;
		static_assert(!std::is_same_v<Decayed, FString>, "Pass *Text (a const TCHAR*) to %s, not an FString");
		FArg Arg;
		if constexpr (std::is_same_v<Decayed, const TCHAR*> || std::is_same_v<Decayed, TCHAR*>)
		{
			Arg.Kind = FArg::EKind::WideText;
			Arg.Wide = Value;
		}
		else if constexpr (std::is_same_v<Decayed, const char*> || std::is_same_v<Decayed, char*>)
		{
			Arg.Kind = FArg::EKind::NarrowText;
			Arg.Narrow = Value;
		}
		else if constexpr (std::is_enum_v<Decayed>)
		{
			Arg.Kind = FArg::EKind::Signed;
			Arg.Signed = static_cast<int64>(Value);
		}
		else if constexpr (std::is_floating_point_v<Decayed>)
		{
			Arg.Kind = FArg::EKind::Double;
			Arg.Double = static_cast<double>(Value);
		}
		else if constexpr (std::is_integral_v<Decayed> && std::is_signed_v<Decayed>)
		{
			Arg.Kind = FArg::EKind::Signed;
			Arg.Signed = static_cast<int64>(Value);
		}
		else if constexpr (std::is_integral_v<Decayed>)
		{
			// bool and TCHAR are unsigned integral types and arrive here: true as 1, u'A' as 65.
			Arg.Kind = FArg::EKind::Unsigned;
			Arg.Unsigned = static_cast<uint64>(Value);
		}
		else if constexpr (std::is_pointer_v<Decayed> || std::is_null_pointer_v<Decayed>)
		{
			// Takes object pointers that are not char or TCHAR text, and nullptr itself. A char8_t
			// pointer lands here too, so it is carried as an address and not as text.
			Arg.Kind = FArg::EKind::Pointer;
			Arg.Pointer = static_cast<const void*>(Value);
		}
		else
		{
			// The condition depends on Decayed, so it fires when an unsupported type is used; a
			// plain false could reject the template before any use.
			static_assert(sizeof(Decayed) == 0, "Unsupported Printf argument type");
		}
		return Arg;
	}

	// C printf semantics over UTF-16: %s takes const TCHAR* (or const char* as UTF-8), %c a code unit.
	FString Format(const TCHAR* Fmt, const FArg* Args, int32 NumArgs);
}

class FString
{
public:
	using ElementType = TCHAR;

	FString() = default;
	FString(const TCHAR* Text) : Data(Text ? Text : u"") {}
	// Copies exactly Count units, zeros included, so Text needs no terminator. Count must not be
	// negative or exceed what is readable at Text.
	FString(const TCHAR* Text, int32 Count) : Data(Text, static_cast<size_t>(Count)) {}
	FString(int32 Count, const TCHAR* Text) : Data(Text, static_cast<size_t>(Count)) {}
	// UTF-8 text (source literals and file contents); invalid sequences become U+FFFD.
	FString(const char* Utf8);
	explicit FString(std::u16string Text) : Data(std::move(Text)) {}
	explicit FString(std::u16string_view Text) : Data(Text) {}

	static FString FromUtf8(std::string_view Utf8);
	std::string ToUtf8() const;

	// Never null: empty text gives a pointer to its terminator. A zero unit inside the text ends
	// it for a reader of this pointer, while Len still counts what follows.
	const TCHAR* operator*() const { return Data.c_str(); }
	int32 Len() const { return static_cast<int32>(Data.size()); }
	bool IsEmpty() const { return Data.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
	// Asks to give the buffer back before reserving Slack, where Reset keeps it for reuse. Slack
	// must not be negative, because the cast to size_t would turn -1 into a huge request.
	void Empty(int32 Slack = 0) { Data.clear(); Data.shrink_to_fit(); Data.reserve(static_cast<size_t>(Slack)); }
	void Reset(int32 Slack = 0) { Data.clear(); Data.reserve(static_cast<size_t>(Slack)); }
	void Reserve(int32 Count) { Data.reserve(static_cast<size_t>(Count)); }
	void Shrink() { Data.shrink_to_fit(); }

	TCHAR& operator[](int32 Index) { check(IsValidIndex(Index)); return Data[static_cast<size_t>(Index)]; }
	const TCHAR& operator[](int32 Index) const { check(IsValidIndex(Index)); return Data[static_cast<size_t>(Index)]; }

	const std::u16string& GetStorage() const { return Data; }
	std::u16string_view View() const { return Data; }
	auto begin() const { return Data.begin(); }
	auto end() const { return Data.end(); }

	FString& Append(const FString& Text) { Data.append(Text.Data); return *this; }
	FString& Append(const TCHAR* Text) { if (Text) { Data.append(Text); } return *this; }
	FString& Append(const TCHAR* Text, int32 Count) { Data.append(Text, static_cast<size_t>(Count)); return *this; }
	FString& AppendChar(TCHAR C) { Data.push_back(C); return *this; }
	FString& AppendChars(const TCHAR* Text, int32 Count) { return Append(Text, Count); }
	FString& operator+=(const FString& Text) { return Append(Text); }
	FString& operator+=(const TCHAR* Text) { return Append(Text); }
	// An integer converts to a code unit and picks this overload: += 65 appends 'A', not the
	// digits 65.
	FString& operator+=(TCHAR C) { return AppendChar(C); }
	// Path join: exactly one '/' between the parts.
	FString& operator/=(const FString& Part);
	friend FString operator/(const FString& A, const FString& B) { FString R = A; R /= B; return R; }
	friend FString operator/(const FString& A, const TCHAR* B) { FString R = A; R /= FString(B); return R; }

	void InsertAt(int32 Index, TCHAR C) { check(Index >= 0 && Index <= Len()); Data.insert(Data.begin() + Index, C); }
	void InsertAt(int32 Index, const FString& Text) { check(Index >= 0 && Index <= Len()); Data.insert(static_cast<size_t>(Index), Text.Data); }
	// Unlike the substrings below, a range outside the text fails the check and is not clamped.
	// RemoveAt(2, 3) on "abcdef" leaves "abf".
	void RemoveAt(int32 Index, int32 Count = 1) { check(Index >= 0 && Count >= 0 && Index + Count <= Len()); Data.erase(static_cast<size_t>(Index), static_cast<size_t>(Count)); }

	// Clamping substrings: counts and positions outside the text are clamped, never an error.
	FString Left(int32 Count) const;
	FString LeftChop(int32 Count) const;
	FString Right(int32 Count) const;
	FString RightChop(int32 Count) const;
	FString Mid(int32 Start, int32 Count = MAX_int32) const;
	// This and the Inline forms down to MidInline assign a newly built string, so pointers and
	// views taken earlier must be fetched again.
	void LeftInline(int32 Count) { *this = Left(Count); }
	void LeftChopInline(int32 Count) { *this = LeftChop(Count); }
	void RightInline(int32 Count) { *this = Right(Count); }
	void RightChopInline(int32 Count) { *this = RightChop(Count); }
	void MidInline(int32 Start, int32 Count = MAX_int32) { *this = Mid(Start, Count); }

	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(FString(SubStr), SearchCase, Dir, StartPosition);
	}
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart) const { return Find(SubStr, SearchCase, Dir) != INDEX_NONE; }
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart) const { return Find(SubStr, SearchCase, Dir) != INDEX_NONE; }
	bool FindChar(TCHAR C, int32& OutIndex) const;
	bool FindLastChar(TCHAR C, int32& OutIndex) const;
	// Count is how many leading units to consider, not a start index; the scan runs backwards from
	// the last of them. Looking for '/' in "a/b/c", Count 3 begins at index 2 and finds 1, while
	// the default finds 3. A Count of 0 or less, or empty text, yields INDEX_NONE.
	template <typename Predicate>
	int32 FindLastCharByPredicate(Predicate Pred, int32 Count = MAX_int32) const
	{
		for (int32 I = (Count < Len() ? Count : Len()) - 1; I >= 0; --I) { if (Pred(Data[static_cast<size_t>(I)])) { return I; } }
		return INDEX_NONE;
	}

	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool StartsWith(const TCHAR* Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return StartsWith(FString(Prefix), SearchCase); }
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	bool EndsWith(const TCHAR* Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const { return EndsWith(FString(Suffix), SearchCase); }

	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;

	FString ToLower() const;
	FString ToUpper() const;
	void ToLowerInline();
	void ToUpperInline();

	FString TrimStart() const;
	FString TrimEnd() const;
	FString TrimStartAndEnd() const;
	void TrimStartInline() { *this = TrimStart(); }
	void TrimEndInline() { *this = TrimEnd(); }
	void TrimStartAndEndInline() { *this = TrimStartAndEnd(); }

	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	bool Split(const FString& Separator, FString* OutLeft, FString* OutRight, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase, ESearchDir::Type Dir = ESearchDir::FromStart) const;
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const;
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;

	// "true"/"yes"/"on" and "false"/"no"/"off" ignoring case; anything else by its integer value.
	bool ToBool() const;
	// Optional sign, digits, at most one '.', nothing else.
	bool IsNumeric() const;

	// Arguments are taken by value, so literals and buffers decay to pointers. Temporaries live to
	// the end of the caller's full expression, so Printf(TEXT("%s"), *(A + B)) is valid.
	template <typename... Types>
	static FString Printf(const TCHAR* Fmt, Types... Args)
	{
		// An array of zero elements is not allowed, so a call without arguments has its own
		// branch. Fmt still goes through Format there.
		if constexpr (sizeof...(Types) == 0)
		{
			return QelFormat::Format(Fmt, nullptr, 0);
		}
		else
		{
			const QelFormat::FArg Packed[] = { QelFormat::MakeArg(Args)... };
			return QelFormat::Format(Fmt, Packed, static_cast<int32>(sizeof...(Types)));
		}
	}
	static FString FromInt(int32 Value);
	static FString Chr(TCHAR C) { FString R; R.AppendChar(C); return R; }
	static FString ChrN(int32 Count, TCHAR C) { FString R; R.Data.assign(static_cast<size_t>(Count < 0 ? 0 : Count), C); return R; }
	// Shortest text that reads back as the same value, always with a fractional part ("1.0", "0.1").
	static FString SanitizeFloat(double Value, int32 MinFractionalDigits = 1);
	template <typename RangeType>
	static FString Join(const RangeType& Range, const TCHAR* Separator)
	{
		FString Result;
		bool bFirst = true;
		for (const auto& Item : Range)
		{
			// The flag, not an empty Result, marks the first item, so empty items keep their
			// place: "" and "b" joined by "," give ",b".
			if (!bFirst) { Result += Separator; }
			Result += Item;
			bFirst = false;
		}
		return Result;
	}

	friend FString operator+(const FString& A, const FString& B) { FString R = A; R += B; return R; }
	// Appends into the temporary's own buffer: A + B + C copies A once, then grows that result.
	friend FString operator+(FString&& A, const FString& B) { A += B; return std::move(A); }
	friend FString operator+(const FString& A, const TCHAR* B) { FString R = A; R += B; return R; }
	friend FString operator+(FString&& A, const TCHAR* B) { A += B; return std::move(A); }
	friend FString operator+(const TCHAR* A, const FString& B) { FString R(A); R += B; return R; }
	friend FString operator+(const FString& A, TCHAR B) { FString R = A; R += B; return R; }

	// Equality and ordering ignore case, like the engine's.
	friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	// Null compares as empty text. C++20 derives != and the reversed operand order from these two
	// operators.
	friend bool operator==(const FString& A, const TCHAR* B) { return A.Equals(FString(B), ESearchCase::IgnoreCase); }
	// Ignoring case keeps ordering in step with ==: with exact case "abc" and "ABC" would be equal
	// and yet one would sort before the other.
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }

private:
	std::u16string Data;
};

// Must fold case as == does, or a hashed lookup could miss a key that compares equal.
uint32 GetTypeHash(const FString& Text);

// Exact-case helpers for hashing and maps that must not fold case.
struct FStringExactCase
{
	static uint32 Hash(const FString& Text);
	static bool Equal(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::CaseSensitive); }
};

inline FString LexToString(const FString& Value) { return Value; }
FString LexToString(int32 Value);
FString LexToString(int64 Value);
FString LexToString(uint32 Value);
FString LexToString(uint64 Value);
FString LexToString(float Value);
FString LexToString(double Value);
// Pass text as an FString: a bare TCHAR pointer would select this overload, since pointer to bool
// is a standard conversion and outranks one to a class.
FString LexToString(bool Value);
