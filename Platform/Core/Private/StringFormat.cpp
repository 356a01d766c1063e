/*
 * Implements printf-style formatting of tagged arguments into a UTF-16 string. Format walks the
 * pattern, parses each specifier into an FSpec and takes arguments in order through Next. Numbers
 * are converted to the type the specifier asks for and printed by snprintf with a rebuilt narrow
 * specifier. Text and characters are padded here instead, because they are UTF-16.
 */
#include "Containers/StringConv.h"
#include "Containers/UnrealString.h"

#include <cstdio>
#include <string>

namespace
{
	struct FSpec
	{
		std::string Flags;
		// -1 means not given, here and for Precision; a precision of 0 is a real value that, for
		// example, cuts a string to nothing.
		int Width = -1;
		int Precision = -1;
		std::string Length;
		char Conversion = 0;
	};

	void AppendAscii(std::u16string& Out, const char* Text, int Count)
	{
		for (int I = 0; I < Count; ++I)
		{
			// Going through unsigned char avoids sign extension, which would turn a byte such as
			// 0x80 into 0xFF80.
			Out.push_back(static_cast<unsigned char>(Text[I]));
		}
	}

	void AppendPadded(std::u16string& Out, std::u16string_view Text, const FSpec& Spec)
	{
		const bool bLeft = Spec.Flags.find('-') != std::string::npos;
		// Counts UTF-16 units, so a surrogate pair takes two columns. Text longer than the width
		// is kept whole.
		const int Pad = Spec.Width > static_cast<int>(Text.size()) ? Spec.Width - static_cast<int>(Text.size()) : 0;
		if (!bLeft)
		{
			Out.append(static_cast<size_t>(Pad), u' ');
		}
		Out.append(Text);
		if (bLeft)
		{
			Out.append(static_cast<size_t>(Pad), u' ');
		}
	}

	const QelFormat::FArg* Next(const QelFormat::FArg* Args, int32 NumArgs, int32& Index)
	{
		// Stops a pattern that asks for more arguments than were passed before it reads beyond the
		// array.
		check(Index < NumArgs);
		return &Args[Index++];
	}

	int64 AsSigned(const QelFormat::FArg& Arg)
	{
		// Converts by the argument's own tag, so %d with a double 2.7 prints 2 rather than
		// reinterpreting its bits. Text and pointer arguments yield 0.
		switch (Arg.Kind)
		{
		case QelFormat::FArg::EKind::Signed: return Arg.Signed;
		case QelFormat::FArg::EKind::Unsigned: return static_cast<int64>(Arg.Unsigned);
		case QelFormat::FArg::EKind::Double: return static_cast<int64>(Arg.Double);
		default: return 0;
		}
	}

	uint64 AsUnsigned(const QelFormat::FArg& Arg)
	{
		switch (Arg.Kind)
		{
		case QelFormat::FArg::EKind::Signed: return static_cast<uint64>(Arg.Signed);
		case QelFormat::FArg::EKind::Unsigned: return Arg.Unsigned;
		case QelFormat::FArg::EKind::Double: return static_cast<uint64>(Arg.Double);
		default: return 0;
		}
	}

	double AsDouble(const QelFormat::FArg& Arg)
	{
		switch (Arg.Kind)
		{
		case QelFormat::FArg::EKind::Signed: return static_cast<double>(Arg.Signed);
		case QelFormat::FArg::EKind::Unsigned: return static_cast<double>(Arg.Unsigned);
		case QelFormat::FArg::EKind::Double: return Arg.Double;
		default: return 0.0;
		}
	}

	// Rebuilds the specifier with the length the caller really passes. "%08hx" becomes "%08llx",
	// since the integer has been widened to 64 bits by then.
	std::string NarrowSpec(const FSpec& Spec, const char* Length, char Conversion)
	{
		std::string Result = "%" + Spec.Flags;
		if (Spec.Width >= 0)
		{
			Result += std::to_string(Spec.Width);
		}
		if (Spec.Precision >= 0)
		{
			Result += "." + std::to_string(Spec.Precision);
		}
		Result += Length;
		Result.push_back(Conversion);
		return Result;
	}

	template <typename T>
	void AppendNumber(std::u16string& Out, const std::string& Format, T Value)
	{
		char Small[128];
		const int Needed = std::snprintf(Small, sizeof(Small), Format.c_str(), Value);
		if (Needed < 0)
		{
			return;
		}
		// Needed leaves out the terminator, so 127 characters still fit in Small and 128 do not.
		// Printing 1e300 with %f needs 308 and takes the second pass below.
		if (Needed < static_cast<int>(sizeof(Small)))
		{
			AppendAscii(Out, Small, Needed);
			return;
		}
		std::string Large(static_cast<size_t>(Needed) + 1, '\0');
		std::snprintf(Large.data(), Large.size(), Format.c_str(), Value);
		AppendAscii(Out, Large.data(), Needed);
	}
}

namespace QelFormat
{
	FString Format(const TCHAR* Fmt, const FArg* Args, int32 NumArgs)
	{
		std::u16string Out;
		if (!Fmt)
		{
			return FString();
		}
		int32 ArgIndex = 0;
		for (const TCHAR* P = Fmt; *P; ++P)
		{
			if (*P != u'%')
			{
				Out.push_back(*P);
				continue;
			}
			++P;
			if (*P == u'%')
			{
				Out.push_back(u'%');
				continue;
			}
			FSpec Spec;
			while (*P == u'-' || *P == u'+' || *P == u' ' || *P == u'#' || *P == u'0')
			{
				Spec.Flags.push_back(static_cast<char>(*P++));
			}
			if (*P == u'*')
			{
				// A starred width takes its argument before a starred precision and before the
				// value itself, so the order of these steps fixes the argument order.
				const int64 Width = AsSigned(*Next(Args, NumArgs, ArgIndex));
				if (Width < 0)
				{
					// A negative width means left-aligned with its magnitude: -8 acts like "%-8".
					Spec.Flags.push_back('-');
				}
				const int64 Magnitude = Width < 0 ? -Width : Width;
				Spec.Width = static_cast<int>(Magnitude > INT32_MAX ? INT32_MAX : Magnitude);
				++P;
			}
			else
			{
				while (FChar::IsDigit(*P))
				{
					// Replaces the -1 marker with 0 on the first digit, so "12" goes from -1 to 1
					// to 12.
					Spec.Width = (Spec.Width < 0 ? 0 : Spec.Width) * 10 + (*P++ - u'0');
				}
			}
			if (*P == u'.')
			{
				++P;
				// A dot without digits means precision 0, not an absent one.
				Spec.Precision = 0;
				if (*P == u'*')
				{
					// A negative precision counts as none, as in C.
					const int64 Precision = AsSigned(*Next(Args, NumArgs, ArgIndex));
					Spec.Precision = Precision < 0 ? -1 : static_cast<int>(Precision > INT32_MAX ? INT32_MAX : Precision);
					++P;
				}
				else
				{
					while (FChar::IsDigit(*P))
					{
						Spec.Precision = Spec.Precision * 10 + (*P++ - u'0');
					}
				}
			}
			while (*P == u'h' || *P == u'l' || *P == u'L' || *P == u'z' || *P == u'j' || *P == u't' || *P == u'q' || *P == u'I')
			{
				Spec.Length.push_back(static_cast<char>(*P++));
			}
			// A pattern that ends inside a specifier, such as "50%", writes nothing for it.
			// Leaving the loop here also keeps its ++P from stepping past the terminator.
			if (!*P)
			{
				break;
			}
			Spec.Conversion = static_cast<char>(*P);
			switch (Spec.Conversion)
			{
			case 'd':
			case 'i':
				AppendNumber(Out, NarrowSpec(Spec, "ll", 'd'), static_cast<long long>(AsSigned(*Next(Args, NumArgs, ArgIndex))));
				break;
			case 'u':
			case 'x':
			case 'X':
			case 'o':
			{
				const FArg& Arg = *Next(Args, NumArgs, ArgIndex);
				// For example, a signed -1 prints as ffffffff with %x but as sixteen f digits with
				// %llx. The value's range decides, because the tag does not tell 32-bit from
				// 64-bit integers.
				uint64 Value = AsUnsigned(Arg);
				// A negative int32 printed with %u or %x is its 32-bit pattern, as in C.
				if (Arg.Kind == FArg::EKind::Signed && Spec.Length.find("ll") == std::string::npos && Arg.Signed >= INT32_MIN && Arg.Signed <= INT32_MAX)
				{
					Value = static_cast<uint32>(static_cast<int32>(Arg.Signed));
				}
				AppendNumber(Out, NarrowSpec(Spec, "ll", Spec.Conversion), static_cast<unsigned long long>(Value));
				break;
			}
			case 'f':
			case 'F':
			case 'e':
			case 'E':
			case 'g':
			case 'G':
			case 'a':
			case 'A':
				AppendNumber(Out, NarrowSpec(Spec, "", Spec.Conversion), AsDouble(*Next(Args, NumArgs, ArgIndex)));
				break;
			case 'c':
			{
				// Keeps one UTF-16 unit, so a character above U+FFFF can't be printed with %c.
				const TCHAR C = static_cast<TCHAR>(AsUnsigned(*Next(Args, NumArgs, ArgIndex)));
				AppendPadded(Out, std::u16string_view(&C, 1), Spec);
				break;
			}
			case 's':
			case 'S':
			{
				const FArg& Arg = *Next(Args, NumArgs, ArgIndex);
				std::u16string Text;
				// The argument's tag, not the case of the letter, tells wide from narrow text. An
				// argument of another kind prints as empty text, still padded to the width.
				if (Arg.Kind == FArg::EKind::WideText)
				{
					Text = Arg.Wide ? Arg.Wide : u"(null)";
				}
				else if (Arg.Kind == FArg::EKind::NarrowText)
				{
					Text = QelText::DecodeUtf8(Arg.Narrow ? Arg.Narrow : "(null)");
				}
				// Precision is a maximum length in UTF-16 units and is applied before padding:
				// "%5.2s" with "abc" gives three spaces and "ab".
				if (Spec.Precision >= 0 && static_cast<size_t>(Spec.Precision) < Text.size())
				{
					Text.resize(static_cast<size_t>(Spec.Precision));
				}
				AppendPadded(Out, Text, Spec);
				break;
			}
			case 'p':
				AppendNumber(Out, "%p", Next(Args, NumArgs, ArgIndex)->Pointer);
				break;
			default:
				// Unknown conversions are written as they stand.
				Out.push_back(u'%');
				Out.push_back(*P);
				break;
			}
		}
		return FString(std::move(Out));
	}
}
