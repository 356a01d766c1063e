/*
 * Registers four members of the registry class with reflection by name; DefiningClass alone is
 * passed the transient flag, which keeps it from being saved.
 */
#include "Qel_ConsoleSchema.h"
#include "Qel_ConsoleStateBuilder.h"
#include "Qel_ConsoleValueProvider.h"

#include "UObject/ReflectionRegistration.h"

IMPLEMENT_CLASS(UQel_ConsoleRegistry)
{
	Class.Property(TEXT("Commands"), &ThisClass::Commands);
	Class.Property(TEXT("Providers"), &ThisClass::Providers);
	Class.Property(TEXT("ActiveExecutions"), &ThisClass::ActiveExecutions);
	Class.Property(TEXT("DefiningClass"), &ThisClass::DefiningClass, CPF_Transient);
}
