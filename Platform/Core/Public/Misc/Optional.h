// TOptional: a value that may be unset; copies keep set or unset.
#pragma once

#include "Misc/AssertionMacros.h"

#include <optional>
#include <utility>

// Wraps std::optional so that every read through GetValue passes check first, and the dereference
// operators all go that way. Get and GetPtrOrNull are the routes for a value that may be unset:
// one falls back to a default, the other to null. NullOpt converts to an unset optional; its type
// needs an explicit int, so an empty {} cannot make one.
struct FNullOpt { explicit constexpr FNullOpt(int) {} };
inline constexpr FNullOpt NullOpt{0};

template <typename T>
class TOptional
{
public:
	TOptional() = default;
	TOptional(FNullOpt) {}
	TOptional(const T& InValue) : Value(InValue) {}
	TOptional(T&& InValue) : Value(std::move(InValue)) {}

	bool IsSet() const { return Value.has_value(); }
	explicit operator bool() const { return IsSet(); }
	const T& GetValue() const { check(IsSet()); return *Value; }
	T& GetValue() { check(IsSet()); return *Value; }
	T Get(const T& Default) const { return IsSet() ? *Value : Default; }
	const T* GetPtrOrNull() const { return IsSet() ? &*Value : nullptr; }
	T* GetPtrOrNull() { return IsSet() ? &*Value : nullptr; }
	void Reset() { Value.reset(); }
	template <typename... ArgsType>
	T& Emplace(ArgsType&&... Args) { return Value.emplace(std::forward<ArgsType>(Args)...); }

	const T& operator*() const { return GetValue(); }
	T& operator*() { return GetValue(); }
	const T* operator->() const { return &GetValue(); }
	T* operator->() { return &GetValue(); }

	// Two unset optionals are equal; T's own == runs only when both sides hold a value.
	bool operator==(const TOptional& Other) const
	{
		if (IsSet() != Other.IsSet()) { return false; }
		return !IsSet() || *Value == *Other.Value;
	}

private:
	std::optional<T> Value;
};
