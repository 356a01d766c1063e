// TJsonReader: the text that FJsonSerializer::Deserialize parses, and the message of its last failure
// (empty after a success). Parsing never throws and never recurses on the input's nesting.
#pragma once

#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"

#include <type_traits>

template <class CharType = TCHAR>
class TJsonReader
{
	static_assert(std::is_same_v<CharType, TCHAR>, "Only TCHAR JSON text is supported");

public:
	explicit TJsonReader(FString InText) : Text(std::move(InText)) {}
	virtual ~TJsonReader() = default;

	const FString& GetErrorMessage() const { return ErrorMessage; }
	const FString& GetText() const { return Text; }
	void SetErrorMessage(FString Message) { ErrorMessage = std::move(Message); }

private:
	FString Text;
	FString ErrorMessage;
};

template <class CharType = TCHAR>
class TJsonReaderFactory
{
public:
	static TSharedRef<TJsonReader<CharType>> Create(const FString& JsonString)
	{
		return MakeShared<TJsonReader<CharType>>(JsonString);
	}
};
