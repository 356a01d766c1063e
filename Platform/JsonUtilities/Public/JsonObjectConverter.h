// FJsonObjectConverter: reflected structs to JSON objects and back, driven by the properties of their UStruct.
//
// Writing: every property (the struct's own, then each super's, in declaration order) that passes the flag
// filters becomes one field, keyed by the property's name with its first letter lower-cased ("ResolvedCommand"
// is "resolvedCommand"). bool is a boolean; integers and floating point are numbers (integers beyond 2^53 lose
// precision, NaN and infinities are written as null); an enumeration is its entry's short name ("Warning"), or
// its number when the value has no entry; FString, FName and FText are strings; a struct is an object, unless
// it has its own text form, which is written as a string; TArray is an array. Other kinds (object references,
// maps, sets, optionals) are their property text form (UObject/UnrealType.h) as a string.
//
// Reading: fields are matched to properties ignoring case; a missing field or a null value leaves the property
// as it was, and unknown fields are ignored. A value of the wrong kind fails the whole conversion: text only
// from strings, numbers only from numbers (integers must be whole and within the type's range, floats within
// theirs), bools only from booleans, arrays from arrays, structs from objects, enumerations from an entry's name
// (short or qualified, ignoring case) or from a number that is an entry's value; the closing MAX entry is never
// accepted. On failure the struct may be partly filled.
//
// Flag filters: with CheckFlags non-zero only properties having one of them take part; properties having any of
// SkipFlags never do.
//
// Conversions touch only the values given and the types' reflection, so they may run on any thread once the
// type is built, except for object references, whose text forms look objects up (game thread). The typed forms
// call StaticStruct(), which builds the type on its first call: make that first call on the game thread.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "UObject/Class.h"

class FProperty;

class FJsonObjectConverter
{
public:
	// Given a property and its value; a valid result is written for that property instead of its own form.
	using CustomExportCallback = TDelegate<TSharedPtr<FJsonValue>(FProperty* /*Property*/, const void* /*Value*/)>;

	// Appends the JSON text of the struct at Struct to OutJsonString: pretty-printed (tabs and line breaks)
	// starting at indent level Indent, or without any white space. False when a value cannot be written.
	[[nodiscard]] static bool UStructToJsonObjectString(const UStruct* StructDefinition, const void* Struct, FString& OutJsonString,
		int64 CheckFlags = 0, int64 SkipFlags = 0, int32 Indent = 0, const CustomExportCallback* ExportCb = nullptr, bool bPrettyPrint = true);

	template <typename InStructType>
	[[nodiscard]] static bool UStructToJsonObjectString(const InStructType& InStruct, FString& OutJsonString,
		int64 CheckFlags = 0, int64 SkipFlags = 0, int32 Indent = 0, const CustomExportCallback* ExportCb = nullptr, bool bPrettyPrint = true)
	{
		return UStructToJsonObjectString(InStructType::StaticStruct(), &InStruct, OutJsonString, CheckFlags, SkipFlags, Indent, ExportCb, bPrettyPrint);
	}

	// Fills the struct at OutStruct from the fields of JsonObject (see Reading above).
	[[nodiscard]] static bool JsonObjectToUStruct(const TSharedRef<FJsonObject>& JsonObject, const UStruct* StructDefinition, void* OutStruct,
		int64 CheckFlags = 0, int64 SkipFlags = 0);

	// Parses JsonString, which must be one JSON object (malformed text, another kind of value or nesting deeper
	// than the JSON reader allows fails), and fills OutStruct from it.
	template <typename OutStructType>
	[[nodiscard]] static bool JsonObjectStringToUStruct(const FString& JsonString, OutStructType* OutStruct, int64 CheckFlags = 0, int64 SkipFlags = 0)
	{
		const TSharedPtr<FJsonObject> Object = ParseObject(JsonString);
		return Object.IsValid() && JsonObjectToUStruct(Object.ToSharedRef(), OutStructType::StaticStruct(), OutStruct, CheckFlags, SkipFlags);
	}

private:
	static TSharedPtr<FJsonObject> ParseObject(const FString& JsonString);
};
