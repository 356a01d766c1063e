// IPluginManager: the plugins the host declared (QelProjects::AddPlugin), in declaration order.
// GetEnabledPlugins lists the enabled ones; FindPlugin finds any declared plugin by name, ignoring case.
// A plugin never changes once declared. Safe to call from any thread.
#pragma once

#include "CoreMinimal.h"
#include "PluginDescriptor.h"

enum class EPluginLoadedFrom : uint8
{
	Engine,
	Project,
};

class IPlugin
{
public:
	virtual ~IPlugin() = default;

	virtual const FString& GetName() const = 0;
	// The plugin's folder, as the host gave it.
	virtual FString GetBaseDir() const = 0;
	virtual EPluginLoadedFrom GetLoadedFrom() const = 0;
	virtual bool IsEnabled() const = 0;
	virtual const FPluginDescriptor& GetDescriptor() const = 0;
};

class IPluginManager
{
public:
	static IPluginManager& Get();

	virtual ~IPluginManager() = default;
	virtual TArray<TSharedRef<IPlugin>> GetEnabledPlugins() = 0;
	virtual TSharedPtr<IPlugin> FindPlugin(const FString& Name) = 0;
};
