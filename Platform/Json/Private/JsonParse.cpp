// Parsing runs on nlohmann-json's SAX parser, which keeps its own stack instead of recursing, and
// builds the values here with a depth check, so deep input fails at once without deep recursion.
//
// nlohmann-json holds text as UTF-8 and refuses lone surrogates, which the engine's UTF-16 text may
// carry. Before parsing, each lone surrogate (raw, or written as a \uXXXX escape) is therefore turned
// into a code point of the last 2048 of plane 16 (private use), and a genuine code point of that
// block, or the marker just below it, is written as the marker followed by itself. Strings coming
// back are mapped the other way, so every UTF-16 text survives unit for unit.
#include "Serialization/JsonSerializer.h"

#include "Containers/StringConv.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{
	constexpr uint32 LoneSurrogateBase = 0x10F800; // + (unit - 0xD800), up to U+10FFFF
	// Sits directly below the block, so that one range test covers the marker and the block
	// together.
	constexpr uint32 Marker = 0x10F7FF;

	bool IsHigh(uint32 Unit) { return Unit >= 0xD800 && Unit <= 0xDBFF; }
	bool IsLow(uint32 Unit) { return Unit >= 0xDC00 && Unit <= 0xDFFF; }
	bool IsReserved(uint32 CodePoint) { return CodePoint >= Marker && CodePoint <= 0x10FFFF; }

	void AppendMapped(std::string& Out, uint32 CodePoint)
	{
		if (IsHigh(CodePoint) || IsLow(CodePoint))
		{
			QelText::AppendUtf8(Out, LoneSurrogateBase + (CodePoint - 0xD800));
			return;
		}
		if (IsReserved(CodePoint))
		{
			QelText::AppendUtf8(Out, Marker);
		}
		QelText::AppendUtf8(Out, CodePoint);
	}

	// The value of the \uXXXX escape at Pos, or -1 when there is none.
	int32 EscapeAt(std::u16string_view Text, size_t Pos)
	{
		// The length test comes first, so that a position near or past the end is refused before a
		// unit is read.
		if (Pos + 6 > Text.size() || Text[Pos] != u'\\' || Text[Pos + 1] != u'u')
		{
			return -1;
		}
		int32 Value = 0;
		for (size_t I = Pos + 2; I < Pos + 6; ++I)
		{
			const TCHAR C = Text[I];
			int32 Digit = 0;
			if (C >= u'0' && C <= u'9') { Digit = C - u'0'; }
			else if (C >= u'a' && C <= u'f') { Digit = C - u'a' + 10; }
			else if (C >= u'A' && C <= u'F') { Digit = C - u'A' + 10; }
			else { return -1; }
			Value = Value * 16 + Digit;
		}
		return Value;
	}

	// Rewrites the units in one pass without checking JSON syntax: malformed escapes and stray
	// characters are passed on for the parser to refuse.
	std::string ToParserText(std::u16string_view Text)
	{
		std::string Out;
		Out.reserve(Text.size() + Text.size() / 4);
		size_t I = 0;
		while (I < Text.size())
		{
			const uint32 Unit = Text[I];
			if (Unit == u'\\')
			{
				const int32 First = EscapeAt(Text, I);
				if (First < 0)
				{
					// Any other escape passes as it stands; its second character is copied with it so that
					// an escaped backslash is never taken for the start of an escape.
					Out.push_back('\\');
					++I;
					// A unit outside ASCII is left for the next round, which encodes it as proper
					// UTF-8. A backslash at the very end goes out alone, and the parser reports
					// it.
					if (I < Text.size() && Text[I] < 0x80)
					{
						Out.push_back(static_cast<char>(Text[I]));
						++I;
					}
					continue;
				}
				if (IsHigh(static_cast<uint32>(First)))
				{
					const int32 Second = EscapeAt(Text, I + 6);
					if (Second >= 0 && IsLow(static_cast<uint32>(Second)))
					{
						// D83D and DE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
						const uint32 CodePoint = 0x10000 + ((static_cast<uint32>(First) - 0xD800) << 10) + (static_cast<uint32>(Second) - 0xDC00);
						// Left as an escape, a reserved code point would be decoded by the parser
						// without its marker, and FromParserText could take it for a mapped
						// surrogate.
						if (IsReserved(CodePoint))
						{
							AppendMapped(Out, CodePoint);
						}
						else
						{
							for (size_t K = I; K < I + 12; ++K)
							{
								Out.push_back(static_cast<char>(Text[K]));
							}
						}
						I += 12;
						continue;
					}
				}
				if (IsHigh(static_cast<uint32>(First)) || IsLow(static_cast<uint32>(First)))
				{
					AppendMapped(Out, static_cast<uint32>(First));
				}
				else
				{
					for (size_t K = I; K < I + 6; ++K)
					{
						Out.push_back(static_cast<char>(Text[K]));
					}
				}
				I += 6;
				continue;
			}
			// A raw pair is joined before mapping; a surrogate without its partner falls through
			// to the single-unit case below.
			if (IsHigh(Unit) && I + 1 < Text.size() && IsLow(Text[I + 1]))
			{
				AppendMapped(Out, 0x10000 + ((Unit - 0xD800) << 10) + (static_cast<uint32>(Text[I + 1]) - 0xDC00));
				I += 2;
				continue;
			}
			AppendMapped(Out, Unit);
			++I;
		}
		return Out;
	}

	// For U+1F600 the remainder is 0xF600, which gives D83D and DE00.
	void AppendUtf16(std::u16string& Out, uint32 CodePoint)
	{
		if (CodePoint >= 0x10000)
		{
			CodePoint -= 0x10000;
			Out.push_back(static_cast<char16_t>(0xD800 + (CodePoint >> 10)));
			Out.push_back(static_cast<char16_t>(0xDC00 + (CodePoint & 0x3FF)));
		}
		else
		{
			Out.push_back(static_cast<char16_t>(CodePoint));
		}
	}

	// The parser has validated the UTF-8; the mapping of ToParserText is undone here.
	FString FromParserText(const std::string& Utf8)
	{
		// All code points are decoded before any is mapped back, because a marker has a meaning
		// only together with the code point after it.
		std::vector<uint32> CodePoints;
		CodePoints.reserve(Utf8.size());
		const auto* Bytes = reinterpret_cast<const unsigned char*>(Utf8.data());
		for (size_t I = 0; I < Utf8.size();)
		{
			const unsigned char Lead = Bytes[I];
			uint32 CodePoint = Lead;
			int32 Extra = 0;
			if (Lead >= 0xF0) { CodePoint = Lead & 0x07; Extra = 3; }
			else if (Lead >= 0xE0) { CodePoint = Lead & 0x0F; Extra = 2; }
			else if (Lead >= 0xC0) { CodePoint = Lead & 0x1F; Extra = 1; }
			++I;
			for (int32 K = 0; K < Extra && I < Utf8.size(); ++K, ++I)
			{
				CodePoint = (CodePoint << 6) | (Bytes[I] & 0x3F);
			}
			CodePoints.push_back(CodePoint);
		}
		std::u16string Out;
		Out.reserve(CodePoints.size());
		for (size_t I = 0; I < CodePoints.size(); ++I)
		{
			const uint32 CodePoint = CodePoints[I];
			// The code point after a marker is literal. Consuming it here keeps it from being read
			// as a mapped surrogate or as a new marker in the next round.
			if (CodePoint == Marker && I + 1 < CodePoints.size() && IsReserved(CodePoints[I + 1]))
			{
				AppendUtf16(Out, CodePoints[++I]);
			}
			else if (CodePoint >= LoneSurrogateBase)
			{
				Out.push_back(static_cast<char16_t>(0xD800 + (CodePoint - LoneSurrogateBase)));
			}
			else
			{
				AppendUtf16(Out, CodePoint);
			}
		}
		return FString(std::move(Out));
	}

	// Receives the parser's events and builds the value tree. Each start event pushes a frame, and
	// the matching end event pops it and hands the finished container to its parent, so Result is
	// set only once the top-level value is complete. A callback that returns false stops the
	// parse.
	class FBuilder
	{
	public:
		using json = nlohmann::json;

		TSharedPtr<FJsonValue> Result;
		FString Error;

		bool null() { return Attach(MakeShared<FJsonValueNull>()); }
		bool boolean(bool Value) { return Attach(MakeShared<FJsonValueBoolean>(Value)); }
		// Every number is kept as a double, so integers beyond 2^53 may be rounded:
		// 9007199254740993 is stored as 9007199254740992.
		bool number_integer(json::number_integer_t Value) { return Attach(MakeShared<FJsonValueNumber>(static_cast<double>(Value))); }
		bool number_unsigned(json::number_unsigned_t Value) { return Attach(MakeShared<FJsonValueNumber>(static_cast<double>(Value))); }
		bool number_float(json::number_float_t Value, const json::string_t&) { return Attach(MakeShared<FJsonValueNumber>(Value)); }
		bool string(json::string_t& Value) { return Attach(MakeShared<FJsonValueString>(FromParserText(Value))); }
		bool binary(json::binary_t&) { return false; }

		bool start_object(std::size_t) { return Open(false); }
		// The key waits in the object's own frame until its value is complete, so keys of nested
		// objects cannot overwrite it.
		bool key(json::string_t& Key)
		{
			Stack.back().Key = FromParserText(Key);
			return true;
		}
		bool end_object() { return Close(); }
		bool start_array(std::size_t) { return Open(true); }
		bool end_array() { return Close(); }

		// Returning false makes the parser give up instead of throwing. A position in the message
		// counts bytes of the converted text, so it can differ from the index in the caller's
		// UTF-16 text.
		bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& Exception)
		{
			std::string Message = Exception.what();
			// Drop the library's "[json.exception.parse_error.101] " tag.
			if (!Message.empty() && Message.front() == '[')
			{
				const size_t End = Message.find("] ");
				if (End != std::string::npos)
				{
					Message.erase(0, End + 2);
				}
			}
			Error = FString::FromUtf8(Message);
			return false;
		}

	private:
		struct FFrame
		{
			TSharedPtr<FJsonObject> Object; // null for an array
			TArray<TSharedPtr<FJsonValue>> Elements;
			FString Key;
		};

		// Puts a finished value where it belongs: into the innermost open container, or into
		// Result when none is open.
		bool Attach(TSharedPtr<FJsonValue> Value)
		{
			if (Stack.empty())
			{
				Result = std::move(Value);
				return true;
			}
			FFrame& Top = Stack.back();
			if (Top.Object.IsValid())
			{
				Top.Object->Values.Add(Top.Key, std::move(Value));
			}
			else
			{
				Top.Elements.Add(std::move(Value));
			}
			return true;
		}

		bool Open(bool bArray)
		{
			// Tested before the push, so 256 open containers are accepted and the next one is
			// refused. The message is set here because the parser does not call parse_error when a
			// callback stops it.
			if (static_cast<int32>(Stack.size()) >= QelJsonMaxDepth)
			{
				Error = FString::Printf(TEXT("nesting deeper than %d levels"), QelJsonMaxDepth);
				return false;
			}
			FFrame Frame;
			if (!bArray)
			{
				Frame.Object = MakeShared<FJsonObject>();
			}
			Stack.push_back(std::move(Frame));
			return true;
		}

		bool Close()
		{
			// The frame is moved out and popped before Attach runs, so that the container lands in
			// its parent and not in itself.
			FFrame Frame = std::move(Stack.back());
			Stack.pop_back();
			if (Frame.Object.IsValid())
			{
				return Attach(MakeShared<FJsonValueObject>(Frame.Object));
			}
			return Attach(MakeShared<FJsonValueArray>(std::move(Frame.Elements)));
		}

		std::vector<FFrame> Stack;
	};
}

namespace QelJson
{
	TSharedPtr<FJsonValue> Parse(const FString& Text, FString& OutError)
	{
		const std::string ParserText = ToParserText(Text.View());
		FBuilder Builder;
		// The last two arguments demand that the whole input is consumed and that comments count
		// as errors.
		const bool bParsed = nlohmann::json::sax_parse(ParserText, &Builder, nlohmann::json::input_format_t::json, true, false);
		if (!bParsed || !Builder.Result.IsValid())
		{
			// The general message covers a stop for which no callback left a text.
			OutError = Builder.Error.IsEmpty() ? FString(TEXT("malformed JSON")) : Builder.Error;
			return TSharedPtr<FJsonValue>();
		}
		OutError.Empty();
		return Builder.Result;
	}

	// Returns at most Limit + 1, which is enough for a caller to see that the limit is exceeded.
	// With Limit 2, a chain of five arrays is followed down to the third and measures 3.
	int32 MeasureDepth(const FJsonValue& Value, int32 Limit)
	{
		// Ends the descent even when an object contains itself.
		if (Limit < 0)
		{
			return 0;
		}
		int32 Deepest = 0;
		if (Value.Type == EJson::Array)
		{
			for (const TSharedPtr<FJsonValue>& Element : Value.AsArray())
			{
				if (Element.IsValid())
				{
					Deepest = std::max(Deepest, MeasureDepth(*Element, Limit - 1));
				}
				// Once the limit is reached, further siblings cannot change the verdict. Without
				// this stop, an object holding itself in two fields would branch again at every
				// level.
				if (Deepest >= Limit)
				{
					break;
				}
			}
			return Deepest + 1;
		}
		// An object value that holds no object counts as a scalar, in line with its being written
		// as null.
		if (Value.Type == EJson::Object && Value.AsObject().IsValid())
		{
			for (const auto& Field : Value.AsObject()->Values)
			{
				if (Field.Value.IsValid())
				{
					Deepest = std::max(Deepest, MeasureDepth(*Field.Value, Limit - 1));
				}
				if (Deepest >= Limit)
				{
					break;
				}
			}
			return Deepest + 1;
		}
		return 0;
	}
}
