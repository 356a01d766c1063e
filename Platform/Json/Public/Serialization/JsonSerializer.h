// FJsonSerializer: JSON text to values and back.
// Deserialize reads one complete document (nothing but white space after it) and fails with the
// reader's error message set on malformed text, on a top-level value of the wrong kind, and on
// nesting deeper than QelJsonMaxDepth; a duplicated field name (ignoring case) keeps the last value.
// Serialize writes through a writer and closes it; it writes nothing and fails when the values nest
// deeper than QelJsonMaxDepth (a cycle of objects included) or when it is handed a null value.
#pragma once

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonWriter.h"

namespace QelJson
{
	// Parses Text into a value of any kind; on failure returns a null pointer and sets OutError.
	TSharedPtr<FJsonValue> Parse(const FString& Text, FString& OutError);
	// The depth of a value: 0 for a scalar, 1 for an empty array or object. Stops counting past Limit.
	int32 MeasureDepth(const FJsonValue& Value, int32 Limit);
}

class FJsonSerializer
{
public:
	template <class CharType>
	[[nodiscard]] static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TSharedPtr<FJsonValue>& OutValue)
	{
		FString Error;
		TSharedPtr<FJsonValue> Parsed = QelJson::Parse(Reader->GetText(), Error);
		Reader->SetErrorMessage(std::move(Error));
		if (!Parsed.IsValid())
		{
			return false;
		}
		OutValue = Parsed;
		return true;
	}

	template <class CharType>
	[[nodiscard]] static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TSharedPtr<FJsonObject>& OutObject)
	{
		TSharedPtr<FJsonValue> Parsed;
		if (!Deserialize(Reader, Parsed))
		{
			return false;
		}
		const TSharedPtr<FJsonObject>* Object = nullptr;
		if (!Parsed->TryGetObject(Object))
		{
			Reader->SetErrorMessage(FString(TEXT("The document is not an object.")));
			return false;
		}
		OutObject = *Object;
		return true;
	}

	template <class CharType>
	[[nodiscard]] static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray)
	{
		TSharedPtr<FJsonValue> Parsed;
		if (!Deserialize(Reader, Parsed))
		{
			return false;
		}
		const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
		if (!Parsed->TryGetArray(Array))
		{
			Reader->SetErrorMessage(FString(TEXT("The document is not an array.")));
			return false;
		}
		OutArray = *Array;
		return true;
	}

	template <class CharType, class PrintPolicy>
	[[nodiscard]] static bool Serialize(const TSharedRef<FJsonObject>& Object, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		const FJsonValueObject Value(Object.ToSharedPtr());
		return SerializeRoot(Value, nullptr, *Writer, bCloseWriter);
	}

	template <class CharType, class PrintPolicy>
	[[nodiscard]] static bool Serialize(const TSharedPtr<FJsonObject>& Object, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		return Object.IsValid() && Serialize(Object.ToSharedRef(), Writer, bCloseWriter);
	}

	template <class CharType, class PrintPolicy>
	[[nodiscard]] static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		const FJsonValueArray Value(Array);
		return SerializeRoot(Value, nullptr, *Writer, bCloseWriter);
	}

	// A value with an identifier is written as a field of the object the writer is in; without one
	// (empty identifier) as an element or the top-level value.
	template <class CharType, class PrintPolicy>
	[[nodiscard]] static bool Serialize(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		return Value.IsValid() && SerializeRoot(*Value, Identifier.IsEmpty() ? nullptr : &Identifier, *Writer, bCloseWriter);
	}

private:
	template <class WriterType>
	static bool SerializeRoot(const FJsonValue& Value, const FString* Identifier, WriterType& Writer, bool bCloseWriter)
	{
		if (QelJson::MeasureDepth(Value, QelJsonMaxDepth) > QelJsonMaxDepth)
		{
			return false;
		}
		if (Identifier)
		{
			Writer.WriteIdentifierPrefix(*Identifier);
		}
		WriteValue(Value, Writer);
		return !bCloseWriter || Writer.Close();
	}

	// Recursion is bounded: MeasureDepth has refused anything deeper than QelJsonMaxDepth.
	template <class WriterType>
	static void WriteValue(const FJsonValue& Value, WriterType& Writer)
	{
		switch (Value.Type)
		{
		case EJson::String:
			Writer.WriteValue(Value.AsString());
			break;
		case EJson::Number:
			Writer.WriteValue(Value.AsNumber());
			break;
		case EJson::Boolean:
			Writer.WriteValue(Value.AsBool());
			break;
		case EJson::Array:
			Writer.WriteArrayStart();
			for (const TSharedPtr<FJsonValue>& Element : Value.AsArray())
			{
				if (Element.IsValid())
				{
					WriteValue(*Element, Writer);
				}
				else
				{
					Writer.WriteNull();
				}
			}
			Writer.WriteArrayEnd();
			break;
		case EJson::Object:
		{
			const TSharedPtr<FJsonObject>& Object = Value.AsObject();
			if (!Object.IsValid())
			{
				Writer.WriteNull();
				break;
			}
			Writer.WriteObjectStart();
			for (const auto& Field : Object->Values)
			{
				Writer.WriteIdentifierPrefix(Field.Key);
				if (Field.Value.IsValid())
				{
					WriteValue(*Field.Value, Writer);
				}
				else
				{
					Writer.WriteNull();
				}
			}
			Writer.WriteObjectEnd();
			break;
		}
		case EJson::None:
		case EJson::Null:
			Writer.WriteNull();
			break;
		}
	}
};
