/*
 * Builds the view and projection from the camera's fields and sends both to the device; without a
 * device the matrices are still stored, and BillboardOrientation reads that stored view.
 */
#include "gfx/CameraBase.h"

#include "gfx/Math.h"
#include "gfx/Render.h"

void CCameraBase::Apply() {
  view = gfx::LookAtLH(eye, at, up);
  projection = gfx::PerspectiveFovLH(fieldOfView, aspect, nearClip, farClip);
  CRender* render = CRender::Instance();
  if (platform::IRenderDevice* device = render ? render->Device() : nullptr) {
    device->SetTransform(platform::TransformKind::View, view);
    device->SetTransform(platform::TransformKind::Projection, projection);
  }
}

// The view applied last is the device's current view transform.
platform::Mat4 CCameraBase::BillboardOrientation() const {
  platform::Mat4 rotation = view;
  // Elements 12 to 14 hold the translation, which a quad's facing must not include.
  rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
  return gfx::Inverse(rotation);
}
