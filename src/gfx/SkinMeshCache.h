// Skinned meshes shared by file name, owned until shutdown.
#pragma once

#include "app/Singleton.h"

class CSkinMeshCache : public Singleton<CSkinMeshCache> {
 public:
  CSkinMeshCache() = default;
};
