#pragma once

// Declared here so that delegates can bind weakly to objects; the object system defines it.
template <typename T>
class TWeakObjectPtr;
