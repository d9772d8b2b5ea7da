// Fixture for the layer check: a game rule that reaches up into a scene and the story.
#include "scenes/TitleScene.h"
#include "story/AdvScene.h"
