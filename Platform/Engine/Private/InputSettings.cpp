/*
 * Exposes the console keys as a property read from the Input config, with tilde as the default.
 */
#include "GameFramework/InputSettings.h"

IMPLEMENT_CLASS(UInputSettings)
{
	Class.Config(TEXT("Input"));
	Class.Property(TEXT("ConsoleKeys"), &ThisClass::ConsoleKeys).Flags(CPF_Config);
}

UInputSettings::UInputSettings()
{
	ConsoleKeys.Add(EKeys::Tilde);
}
