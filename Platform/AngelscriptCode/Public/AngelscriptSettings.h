// UAngelscriptSettings: the script layer's settings; its default object holds the preprocessor defines
// that scripts are compiled with (modules add and remove their own at start-up).
#pragma once

#include "ClassGenerator/ASClass.h"

UCLASS()
class ANGELSCRIPTCODE_API UAngelscriptSettings : public UObject
{
	GENERATED_BODY(UAngelscriptSettings, UObject)

public:
	UPROPERTY()
	TArray<FString> PreprocessorDefines;
};
