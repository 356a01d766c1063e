/*
 * Registers the settings class and exposes its PreprocessorDefines member to reflection.
 */
#include "AngelscriptSettings.h"

IMPLEMENT_CLASS(UAngelscriptSettings)
{
	Class.Property(TEXT("PreprocessorDefines"), &ThisClass::PreprocessorDefines);
}
