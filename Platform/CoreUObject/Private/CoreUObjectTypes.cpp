/*
 * Invokes the implementation macros for the core object types, each with an empty body.
 */
#include "UObjectInternals.h"

IMPLEMENT_CLASS(UObject)
{
}

IMPLEMENT_CLASS(UField)
{
}

IMPLEMENT_CLASS(UStruct)
{
}

IMPLEMENT_CLASS(UClass)
{
}

IMPLEMENT_CLASS(UFunction)
{
}

IMPLEMENT_CLASS(UScriptStruct)
{
}

IMPLEMENT_CLASS(UEnum)
{
}

IMPLEMENT_CLASS(UPackage)
{
}

IMPLEMENT_STRUCT(FSoftObjectPath)
{
}
