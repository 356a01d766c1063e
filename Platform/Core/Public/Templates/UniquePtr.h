/*
 * Puts engine-style method names on std::unique_ptr, whose ownership rules apply unchanged.
 */
#pragma once

#include <memory>
#include <utility>

template <typename T, typename Deleter = std::default_delete<T>>
class TUniquePtr : public std::unique_ptr<T, Deleter>
{
public:
	using std::unique_ptr<T, Deleter>::unique_ptr;
	TUniquePtr() = default;
	/* Takes over a plain std::unique_ptr and leaves In empty. */
	TUniquePtr(std::unique_ptr<T, Deleter>&& In) : std::unique_ptr<T, Deleter>(std::move(In)) {}
	bool IsValid() const { return this->get() != nullptr; }
	T* Get() const { return this->get(); }
	void Reset(T* In = nullptr) { this->reset(In); }
	/* Gives up ownership without deleting; the caller must delete the object. */
	T* Release() { return this->release(); }
};

template <typename T, typename... ArgsType>
TUniquePtr<T> MakeUnique(ArgsType&&... Args)
{
	return TUniquePtr<T>(new T(std::forward<ArgsType>(Args)...));
}
