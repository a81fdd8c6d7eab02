target_sources(game PRIVATE
  vehicles/register_vehicles.cpp
)
