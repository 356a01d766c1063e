// Cast<T>: a checked down-cast between object types by their reflected classes (null when the object is
// not a T, or is null). CastChecked asserts instead; ExactCast requires exactly class T.
#pragma once

#include "Misc/AssertionMacros.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"

#include <type_traits>

template <class To, class From>
	requires(!std::is_const_v<From>)
To* Cast(From* Src)
{
	UObject* Object = Src;
	return (Object && Object->IsA(To::StaticClass())) ? static_cast<To*>(Object) : nullptr;
}

template <class To, class From>
const To* Cast(const From* Src)
{
	const UObject* Object = Src;
	return (Object && Object->IsA(To::StaticClass())) ? static_cast<const To*>(Object) : nullptr;
}

template <class To, class From>
To* Cast(const TObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}

template <class To, class From>
auto CastChecked(From* Src) -> decltype(Cast<To>(Src))
{
	auto* Result = Cast<To>(Src);
	check(Result);
	return Result;
}

template <class To, class From>
To* CastChecked(const TObjectPtr<From>& Src)
{
	return CastChecked<To>(Src.Get());
}

template <class To, class From>
auto ExactCast(From* Src) -> decltype(Cast<To>(Src))
{
	return (Src && Src->GetClass() == To::StaticClass()) ? static_cast<decltype(Cast<To>(Src))>(Src) : nullptr;
}
