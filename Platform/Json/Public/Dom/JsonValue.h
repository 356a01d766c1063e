// FJsonValue and its six kinds. Every TryGet* succeeds only for a value of that very kind (a number is
// never read as a string, nor a string as a number) and leaves its output alone otherwise; the As*
// forms return an empty text, 0, false, an empty array or a null object for a value of another kind.
// Integer reads round half away from zero and fail when the number does not fit the integer type.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Serialization/JsonTypes.h"
#include "Templates/SharedPointer.h"

class FJsonObject;

class FJsonValue
{
public:
	virtual ~FJsonValue() = default;

	EJson Type = EJson::None;

	virtual bool TryGetString(FString& /*OutString*/) const { return false; }
	virtual bool TryGetNumber(double& /*OutNumber*/) const { return false; }
	bool TryGetNumber(float& OutNumber) const;
	bool TryGetNumber(int32& OutNumber) const;
	bool TryGetNumber(uint32& OutNumber) const;
	bool TryGetNumber(int64& OutNumber) const;
	bool TryGetNumber(uint64& OutNumber) const;
	virtual bool TryGetBool(bool& /*OutBool*/) const { return false; }
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& /*OutArray*/) const { return false; }
	virtual bool TryGetArray(TArray<TSharedPtr<FJsonValue>>*& /*OutArray*/) { return false; }
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& /*OutObject*/) const { return false; }
	virtual bool TryGetObject(TSharedPtr<FJsonObject>*& /*OutObject*/) { return false; }

	FString AsString() const;
	double AsNumber() const;
	bool AsBool() const;
	const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
	const TSharedPtr<FJsonObject>& AsObject() const;

	bool IsNull() const { return Type == EJson::Null || Type == EJson::None; }

protected:
	FJsonValue() = default;
	explicit FJsonValue(EJson InType) : Type(InType) {}
};

class FJsonValueString : public FJsonValue
{
public:
	explicit FJsonValueString(const FString& InValue) : FJsonValue(EJson::String), Value(InValue) {}
	bool TryGetString(FString& OutString) const override { OutString = Value; return true; }

protected:
	FString Value;
};

class FJsonValueNumber : public FJsonValue
{
public:
	explicit FJsonValueNumber(double InValue) : FJsonValue(EJson::Number), Value(InValue) {}
	using FJsonValue::TryGetNumber;
	bool TryGetNumber(double& OutNumber) const override { OutNumber = Value; return true; }

protected:
	double Value;
};

class FJsonValueBoolean : public FJsonValue
{
public:
	explicit FJsonValueBoolean(bool InValue) : FJsonValue(EJson::Boolean), Value(InValue) {}
	bool TryGetBool(bool& OutBool) const override { OutBool = Value; return true; }

protected:
	bool Value;
};

class FJsonValueArray : public FJsonValue
{
public:
	explicit FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InValue) : FJsonValue(EJson::Array), Value(InValue) {}
	explicit FJsonValueArray(TArray<TSharedPtr<FJsonValue>>&& InValue) : FJsonValue(EJson::Array), Value(std::move(InValue)) {}
	bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const override { OutArray = &Value; return true; }
	bool TryGetArray(TArray<TSharedPtr<FJsonValue>>*& OutArray) override { OutArray = &Value; return true; }

protected:
	TArray<TSharedPtr<FJsonValue>> Value;
};

class FJsonValueObject : public FJsonValue
{
public:
	explicit FJsonValueObject(TSharedPtr<FJsonObject> InValue) : FJsonValue(EJson::Object), Value(std::move(InValue)) {}
	// A value made from a null object holds no object: it is written as null and reads as no object.
	bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const override;
	bool TryGetObject(TSharedPtr<FJsonObject>*& OutObject) override;

protected:
	TSharedPtr<FJsonObject> Value;
};

class FJsonValueNull : public FJsonValue
{
public:
	FJsonValueNull() : FJsonValue(EJson::Null) {}
};
