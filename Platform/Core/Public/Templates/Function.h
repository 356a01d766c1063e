// TFunction (copyable) and TUniqueFunction (move-only) callables; IsSet tells whether one is bound.
#pragma once

#include "Misc/AssertionMacros.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// Stores callables of differing types behind one call signature. TFunction leaves storage to
// std::function, so its callable must be copyable; TUniqueFunction keeps its own in a heap object
// behind a virtual Call, so a callable that owns move-only state fits. Calling either passes
// check, so one that may be empty is tested with IsSet first.
template <typename Signature> class TFunction;

template <typename Ret, typename... ParamTypes>
class TFunction<Ret(ParamTypes...)>
{
public:
	TFunction() = default;
	TFunction(std::nullptr_t) {}
	template <typename F>
		requires(!std::is_same_v<std::decay_t<F>, TFunction> && std::is_invocable_r_v<Ret, F&, ParamTypes...>)
	TFunction(F&& Callable) : Fn(std::forward<F>(Callable)) {}

	bool IsSet() const { return static_cast<bool>(Fn); }
	explicit operator bool() const { return IsSet(); }
	void Reset() { Fn = nullptr; }
	Ret operator()(ParamTypes... Params) const { check(Fn); return Fn(std::forward<ParamTypes>(Params)...); }

private:
	std::function<Ret(ParamTypes...)> Fn;
};

template <typename Signature> class TUniqueFunction;

template <typename Ret, typename... ParamTypes>
class TUniqueFunction<Ret(ParamTypes...)>
{
	struct FCallableBase
	{
		virtual ~FCallableBase() = default;
		virtual Ret Call(ParamTypes... Params) = 0;
	};
	template <typename F>
	struct FCallable final : FCallableBase
	{
		F Fn;
		explicit FCallable(F&& In) : Fn(std::move(In)) {}
		Ret Call(ParamTypes... Params) override { return std::invoke(Fn, std::forward<ParamTypes>(Params)...); }
	};

public:
	TUniqueFunction() = default;
	TUniqueFunction(std::nullptr_t) {}
	// The first condition keeps this template from taking over moves of TUniqueFunction itself. An
	// lvalue callable is copied into the heap object, an rvalue is moved.
	template <typename F>
		requires(!std::is_same_v<std::decay_t<F>, TUniqueFunction> && std::is_invocable_r_v<Ret, std::decay_t<F>&, ParamTypes...>)
	TUniqueFunction(F&& Callable) : Impl(std::make_unique<FCallable<std::decay_t<F>>>(std::decay_t<F>(std::forward<F>(Callable)))) {}
	TUniqueFunction(TUniqueFunction&&) noexcept = default;
	TUniqueFunction& operator=(TUniqueFunction&&) noexcept = default;

	bool IsSet() const { return Impl != nullptr; }
	explicit operator bool() const { return IsSet(); }
	void Reset() { Impl.reset(); }
	// Const covers the pointer and not the callable behind it, so a mutable lambda can still
	// change its captures.
	Ret operator()(ParamTypes... Params) const { check(Impl); return Impl->Call(std::forward<ParamTypes>(Params)...); }

private:
	std::unique_ptr<FCallableBase> Impl;
};

// An owning TFunction rather than a view: the callable is copied or moved in, so changes to its
// by-value captures do not reach the caller's object.
template <typename F>
using TFunctionRef = TFunction<F>;
