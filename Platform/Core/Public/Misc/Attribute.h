// TAttribute: a value that is either fixed or read through a getter every time it is asked for.
// An attribute that was never set yields the default value of its type; a getter whose weakly bound
// owner is gone yields the last value it produced.
#pragma once

#include "Delegates/Delegate.h"

#include <type_traits>
#include <utility>

template <typename ObjectType>
class TAttribute
{
public:
	using FGetter = TDelegate<ObjectType()>;

	TAttribute() = default;

	template <typename OtherType>
		requires(!std::is_same_v<std::decay_t<OtherType>, TAttribute> && std::is_constructible_v<ObjectType, const OtherType&>)
	TAttribute(const OtherType& InValue) : Value(InValue), bIsSet(true)
	{
	}

	static TAttribute Create(const FGetter& InGetter)
	{
		TAttribute Attribute;
		Attribute.Bind(InGetter);
		return Attribute;
	}
	template <typename F>
	static TAttribute CreateLambda(F&& Functor)
	{
		return Create(FGetter::CreateLambda(std::forward<F>(Functor)));
	}

	void Set(const ObjectType& InValue)
	{
		Getter.Unbind();
		Value = InValue;
		bIsSet = true;
	}
	void Bind(const FGetter& InGetter)
	{
		Getter = InGetter;
		bIsSet = true;
	}

	bool IsSet() const { return bIsSet; }
	bool IsBound() const { return Getter.IsBound(); }
	const FGetter& GetBinding() const { return Getter; }

	const ObjectType& Get() const
	{
		if (Getter.IsBound())
		{
			Value = Getter.Execute();
		}
		return Value;
	}
	ObjectType Get(const ObjectType& DefaultValue) const { return bIsSet ? Get() : DefaultValue; }

private:
	mutable ObjectType Value = ObjectType();
	FGetter Getter;
	bool bIsSet = false;
};
