// Static meshes shared by file name, owned until shutdown.
#pragma once

#include "app/Singleton.h"

class CStaticMeshCache : public Singleton<CStaticMeshCache> {
 public:
  CStaticMeshCache() = default;
};
