// Fixture for the layer check: a scene may include the story and the game, but not SDL_mixer.
#include "story/AdvScene.h"
#include "game/GameManager.h"
#include <SDL_mixer.h>
