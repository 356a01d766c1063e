// TJsonWriter: writes JSON tokens into an FString, appending as it goes. Containers and values are
// written in call order; inside an object every value needs an identifier, inside an array or at the
// top none (writing otherwise is a programmer error). Texts are escaped so that the reader gives
// them back unit for unit, a lone UTF-16 surrogate included (as a \uXXXX escape). Numbers are written
// as the shortest text that reads back as the same double; integers below 2^53 without exponent.
// NaN and infinities have no JSON form and are written as null. Close reports whether exactly one
// complete top-level value was written.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Policies/CondensedJsonPrintPolicy.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Templates/SharedPointer.h"

#include <type_traits>

namespace QelJson
{
	// The quoted, escaped form of a text.
	void AppendQuoted(FString& Out, const FString& Text);
	void AppendNumber(FString& Out, double Value);
	void AppendInteger(FString& Out, int64 Value);
}

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriter
{
	static_assert(std::is_same_v<CharType, TCHAR>, "Only TCHAR JSON text is supported");

public:
	TJsonWriter(FString* InStream, int32 InInitialIndentLevel)
		: Stream(InStream), IndentLevel(InInitialIndentLevel)
	{
		check(Stream);
	}
	virtual ~TJsonWriter() = default;

	int32 GetIndentLevel() const { return IndentLevel; }

	void WriteObjectStart() { BeginValue(); OpenContainer(u'{', false); }
	void WriteObjectStart(const FString& Identifier) { WriteIdentifierPrefix(Identifier); WriteObjectStart(); }
	void WriteObjectEnd() { CloseContainer(u'}', false); }
	void WriteArrayStart() { BeginValue(); OpenContainer(u'[', true); }
	void WriteArrayStart(const FString& Identifier) { WriteIdentifierPrefix(Identifier); WriteArrayStart(); }
	void WriteArrayEnd() { CloseContainer(u']', true); }

	// Names the next value, container or null written inside an object.
	void WriteIdentifierPrefix(const FString& Identifier)
	{
		check(!Stack.IsEmpty() && !Stack.Last().bArray && !bHaveIdentifier);
		WriteSeparator();
		QelJson::AppendQuoted(*Stream, Identifier);
		Stream->AppendChar(u':');
		PrintPolicy::WriteSpace(*Stream);
		bHaveIdentifier = true;
	}

	void WriteValue(const FString& Value) { BeginValue(); QelJson::AppendQuoted(*Stream, Value); EndScalar(); }
	void WriteValue(const TCHAR* Value) { WriteValue(FString(Value)); }
	void WriteValue(bool Value) { BeginValue(); Stream->Append(Value ? u"true" : u"false"); EndScalar(); }
	void WriteValue(double Value) { BeginValue(); QelJson::AppendNumber(*Stream, Value); EndScalar(); }
	void WriteValue(float Value) { WriteValue(static_cast<double>(Value)); }
	void WriteValue(int32 Value) { WriteValue(static_cast<int64>(Value)); }
	void WriteValue(uint32 Value) { WriteValue(static_cast<int64>(Value)); }
	void WriteValue(int64 Value) { BeginValue(); QelJson::AppendInteger(*Stream, Value); EndScalar(); }
	void WriteNull() { BeginValue(); Stream->Append(u"null"); EndScalar(); }

	template <class ValueType>
	void WriteValue(const FString& Identifier, const ValueType& Value) { WriteIdentifierPrefix(Identifier); WriteValue(Value); }
	void WriteValue(const FString& Identifier, const TCHAR* Value) { WriteIdentifierPrefix(Identifier); WriteValue(FString(Value)); }
	void WriteNull(const FString& Identifier) { WriteIdentifierPrefix(Identifier); WriteNull(); }

	[[nodiscard]] virtual bool Close() { return Stack.IsEmpty() && bTopLevelDone; }

private:
	struct FContainer
	{
		bool bArray = false;
		bool bHasElements = false;
	};

	// Comma and line break before an element of the current container.
	void WriteSeparator()
	{
		FContainer& Top = Stack.Last();
		if (Top.bHasElements)
		{
			Stream->AppendChar(u',');
		}
		Top.bHasElements = true;
		PrintPolicy::WriteLineTerminator(*Stream);
		PrintPolicy::WriteTabs(*Stream, IndentLevel);
	}

	void BeginValue()
	{
		if (Stack.IsEmpty())
		{
			check(!bTopLevelDone);
			return;
		}
		if (Stack.Last().bArray)
		{
			WriteSeparator();
		}
		else
		{
			check(bHaveIdentifier);
			bHaveIdentifier = false;
		}
	}

	void EndScalar()
	{
		if (Stack.IsEmpty())
		{
			bTopLevelDone = true;
		}
	}

	void OpenContainer(TCHAR Open, bool bArray)
	{
		Stream->AppendChar(Open);
		Stack.Add(FContainer{bArray, false});
		++IndentLevel;
	}

	void CloseContainer(TCHAR Close, bool bArray)
	{
		check(!Stack.IsEmpty() && Stack.Last().bArray == bArray && !bHaveIdentifier);
		const bool bHadElements = Stack.Last().bHasElements;
		Stack.Pop();
		--IndentLevel;
		if (bHadElements)
		{
			PrintPolicy::WriteLineTerminator(*Stream);
			PrintPolicy::WriteTabs(*Stream, IndentLevel);
		}
		Stream->AppendChar(Close);
		EndScalar();
	}

	FString* Stream;
	int32 IndentLevel = 0;
	TArray<FContainer> Stack;
	bool bHaveIdentifier = false;
	bool bTopLevelDone = false;
};

template <class CharType = TCHAR, class PrintPolicy = TPrettyJsonPrintPolicy<CharType>>
class TJsonWriterFactory
{
public:
	static TSharedRef<TJsonWriter<CharType, PrintPolicy>> Create(FString* const Stream, int32 InitialIndentLevel = 0)
	{
		return MakeShared<TJsonWriter<CharType, PrintPolicy>>(Stream, InitialIndentLevel);
	}
};
